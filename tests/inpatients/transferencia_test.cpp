// The bed transfer as ward staff do it from the census: the stay loaded and its refusals, the new bed
// by state, the save with its audit and route log, and what a failed save leaves.
#include "comum.h"
#include "foundation/regras/funcoes.h"
#include "inpatients/consitac.h"
#include "inpatients/trfacmd.h"
#include "platform/text/dates.h"

#include <QLabel>
#include <QTableWidget>

using namespace internacao_teste;

namespace {

// Fixture for the bed-transfer window. Its helpers open the window, read labels and bed rows, fill
// the three fields that a transfer of stay 0000004 needs, and count the rows that a transfer logs.
struct Transferir : Internacoes {
    // The window is shown and made the active window, as a window the user is typing into would
    // be. The unique_ptr closes it at the end of the calling scope.
    std::unique_ptr<Tfrmtransfacomodacaopront> abre()
    {
        auto j = std::make_unique<Tfrmtransfacomodacaopront>();
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }
    static QString rotulo(const QWidget& j, const char* nome) { return controle<QLabel>(j, nome)->text(); }
    static QVariantMap leito(const char* lt)
    {
        return linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = :lt"),
                     {{QStringLiteral("lt"), QString::fromLatin1(lt)}});
    }
    // Packs a bed's state and stay into one "state|stay" string with both parts trimmed, so one
    // EXPECT_EQ checks both. A free bed gives "V|" and bed 012 after the move gives "O|0000004".
    static QString estadode(const char* lt)
    {
        const QVariantMap l = leito(lt);
        return l.value(QStringLiteral("lt_estado")).toString().trimmed() + QLatin1Char('|') +
               l.value(QStringLiteral("lt_pront")).toString().trimmed();
    }
    // Stay 0000004 in bed 005, to be moved to `novo` from the nursing station.
    static void preenche(QWidget& j, const QString& novo)
    {
        // Short codes are typed on purpose. Later checks expect them zero-padded by the window, so
        // "4" reads back as "0000004", "1" as "001" and "5" as "005".
        digita(j, "ed_pront", QStringLiteral("4"));
        digita(j, "ed_acomod", novo);
        digita(j, "ed_setor", QStringLiteral("5"));
    }
    // Sum of route-log rows and audit rows. A good transfer writes one of each, so an unchanged
    // sum shows that a refused or failed save wrote nothing.
    int movimentos() const { return conta(QStringLiteral("cdpercusopront")) + conta(QStringLiteral("cAdaudit")); }
};

}  // namespace

TEST_F(Transferir, MainRoadFromTheCensus)
{
    Tfrmsituacaoacomodacao censo;
    censo.show();
    auto* l = controle<QTableWidget>(censo, "lista");
    // Finds the census row whose column 1 is bed 005. If the bed is missing it stays -1 and the
    // ASSERT below stops the test.
    int r005 = -1;
    for (int i = 0; i < l->rowCount(); ++i)
        if (l->item(i, 1)->text() == QLatin1String("005"))
            r005 = i;
    ASSERT_GE(r005, 0);
    l->setCurrentCell(r005, 0);
    QString ed_leito, lb_conv, hora;
    // Registered before the click because the census opens the transfer window as a dialog, which
    // this handler then drives.
    user.onDialog[QStringLiteral("frmtransfacomodacaopront")] = [&](QDialog& d) {
        // The window opens already holding the selected bed's stay, today's date and a
        // five-character hh:mm time.
        EXPECT_EQ(texto(d, "ed_pront"), QStringLiteral("0000004"));
        EXPECT_EQ(texto(d, "ed_data"), text::dateText(QDate::currentDate()));
        EXPECT_EQ(texto(d, "ed_hora").size(), 5);
        // Tabbing out of ed_pront loads the stay: name, admission 25 days ago at 14:00, insurer
        // and current bed 005.
        controle<QWidget>(d, "ed_pront")->setFocus();
        QTest::keyClick(controle<QWidget>(d, "ed_pront"), Qt::Key_Tab);
        EXPECT_EQ(rotulo(d, "lb_nome"), QStringLiteral("JOSE CARLOS PEREIRA"));
        EXPECT_EQ(rotulo(d, "lb_dtadm"), text::dateText(hoje().addDays(-25)));
        EXPECT_EQ(rotulo(d, "lb_hradm"), QStringLiteral("14:00"));
        lb_conv = rotulo(d, "lb_conv");
        EXPECT_EQ(texto(d, "ed_acomd"), QStringLiteral("005"));
        ed_leito = texto(d, "ed_leito");
        // Typing "12" picks bed 012, so the label and ed_novo both describe "No.: 12 Lto: 01".
        digita(d, "ed_acomod", QStringLiteral("12"));
        EXPECT_EQ(rotulo(d, "lb_acomod"), QStringLiteral("APARTAMENTO EXECUTIVO DO ANEXO"));
        EXPECT_EQ(texto(d, "ed_novo"), QStringLiteral("APARTAMENTO EXECUTIVO DO ANEXO No.: 12 Lto: 01"));
        digita(d, "ed_setor", QStringLiteral("5"));
        EXPECT_EQ(rotulo(d, "lb_setor"), QStringLiteral("POSTO DE ENFERMAGEM"));
        // Captured because the route log has to carry the same time that the window showed when
        // the save ran.
        hora = texto(d, "ed_hora");
        clica(d, "btgravar");
        // A good save clears the window for another transfer; the date field falls back to its
        // empty mask.
        EXPECT_TRUE(texto(d, "ed_pront").isEmpty()) << "cleared for another transfer";
        EXPECT_TRUE(controle<QLineEdit>(d, "ed_data")->displayText() == text::kEmptyDate);
        clica(d, "btsair");
        return int(QDialog::Accepted);
    };
    clica(censo, "BitBtn5");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ed_leito, QStringLiteral("APARTAMENTO 103 No.: 05 Lto: 01"));
    EXPECT_FALSE(lb_conv.isEmpty());

    const QVariantMap prt = linha(
        QStringLiteral("select pc_leito, pc_acomod, pc_dtalta, pc_dtsaida from cdprt where pc_pront = '0000004'"));
    EXPECT_EQ(prt.value(QStringLiteral("pc_leito")), QStringLiteral("APARTAMENTO EXECUTIVO DO ANEXO"))
        << "30 characters";
    EXPECT_EQ(prt.value(QStringLiteral("pc_acomod")), QStringLiteral("012"));
    EXPECT_TRUE(prt.value(QStringLiteral("pc_dtsaida")).isNull());
    // The old bed is freed with no stay and the new one is occupied by 0000004.
    EXPECT_EQ(estadode("005"), QStringLiteral("V|"));
    EXPECT_EQ(estadode("012"), QStringLiteral("O|0000004"));
    const QVariantMap p = linha(QStringLiteral("select * from cdpercusopront where pcpc_pront = '0000004'"));
    EXPECT_EQ(p.value(QStringLiteral("pcpc_setor")), QStringLiteral("005"));
    EXPECT_EQ(p.value(QStringLiteral("pcpc_data")).toDate(), QDate::currentDate());
    EXPECT_EQ(p.value(QStringLiteral("pcpc_hora")), hora);
    EXPECT_EQ(p.value(QStringLiteral("pcpc_usuario")), QStringLiteral("REC"));
    // Route-log text is cut short. The old bed's description ends at "APARTAMENTO 103 No", and the
    // whole line stops at 60 characters, in the middle of "EXECUTIVO".
    EXPECT_EQ(p.value(QStringLiteral("pcpc_obs")),
              QStringLiteral("Transf. de: 005 APARTAMENTO 103 No p/ 012 APARTAMENTO EXECUT"));
    const QVariantMap a = linha(QStringLiteral("select * from cAdaudit where aud_tipo = 'TRANSF.ACOMOD.PAC.'"));
    EXPECT_EQ(a.value(QStringLiteral("aud_usuario")), QStringLiteral("REC"));
    EXPECT_EQ(a.value(QStringLiteral("aud_hora")).toString().size(), 5);
    // The old bed code is glued to its description with no space, and that description is cut to
    // "APARTAMENTO 103 No.: 05 L". The new bed's text ends after "DO ".
    EXPECT_EQ(a.value(QStringLiteral("aud_acao")),
              QStringLiteral("prt: 0000004 adm: ") + text::dateText(hoje().addDays(-25)) +
                  QStringLiteral(" 14:00 ac.atual: 005APARTAMENTO 103 No.: 05 L nova: 012 APARTAMENTO EXECUTIVO DO "));
    // The census was refreshed when the window closed.
    QStringList ocupados;
    // Column 6 holds the stay. After closing, 012 now shows 0000004 and 005 is empty; stay 0000005
    // in 011 is untouched.
    for (int i = 0; i < l->rowCount(); ++i)
        if (!l->item(i, 6)->text().isEmpty())
            ocupados << l->item(i, 1)->text() + QLatin1Char(' ') + l->item(i, 6)->text();
    EXPECT_EQ(ocupados, (QStringList{"011 0000005", "012 0000004"}));
}

TEST_F(Transferir, StaysThatCannotBeMoved)
{
    // Sets up the refusals: stay 4 gets an exit date of yesterday, and bed 011 is freed so stay 5
    // is no longer in the census.
    executa(QStringLiteral("update cdprt set pc_dtsaida = current_date - 1 where pc_pront = '0000004'"));
    executa(QStringLiteral("update cdacomd set lt_pront = '', lt_estado = 'V' where lt_codigo = '011'"));
    const struct {
        const char* pront;
        QString mensagem;
    } casos[] = {
        {"9999", QStringLiteral("Este prontuário não existe !")},
        {"1", QStringLiteral("Paciente está de Alta em: ") + text::dateText(hoje().addDays(-2))},
        {"4", QStringLiteral("Paciente saiu do hospital em: ") + text::dateText(hoje().addDays(-1))},
        {"5", QStringLiteral("Paciente não está no censo")},
    };
    auto j = abre();
    // Each refused stay gives exactly one message and leaves the stay, bed and name fields empty.
    // The cases run in the same window, so the next one starts clean.
    for (const auto& c : casos) {
        user.messages.clear();
        digita(*j, "ed_pront", QString::fromLatin1(c.pront));
        EXPECT_EQ(user.messages, QStringList{c.mensagem}) << c.pront;
        EXPECT_TRUE(texto(*j, "ed_pront").isEmpty()) << c.pront;
        EXPECT_TRUE(texto(*j, "ed_acomd").isEmpty()) << c.pront;
        EXPECT_TRUE(rotulo(*j, "lb_nome").isEmpty()) << c.pront;
    }
}

TEST_F(Transferir, TheNewBedByItsState)
{
    const struct {
        const char* digitado;
        const char* mensagem;
        const char* lb_acomod;
        const char* ed_novo;
    } casos[] = {
        {"5", "Não pode ser a mesma acomodação", "", ""},
        {"11", "Acomodação já ocupada !", "", ""},
        {"99", "", "Acomodação não existe", ""},
        {"1", "", "APARTAMENTO 101", "APARTAMENTO 101 No.: 01 Lto: 01"},
        {"4", "", "APARTAMENTO 102", "APARTAMENTO 102 No.: 04 Lto: 01"},
        {"6", "", "SUITE 301", "SUITE 301 No.: 06 Lto: 01"},
        {"7", "", "ENFERMARIA 202 LEITO 1", "ENFERMARIA 202 LEITO 1 No.: 07 Lto: 01"},
        {"8", "", "ENFERMARIA 202 LEITO 2", "ENFERMARIA 202 LEITO 2 No.: 07 Lto: 02"},
    };
    // Stay 4 is loaded once; every case below types a new bed against it.
    auto j = abre();
    digita(*j, "ed_pront", QStringLiteral("4"));
    for (const auto& c : casos) {
        user.messages.clear();
        // Seeded so that a case expecting an empty label proves the label was cleared, not just
        // never written.
        controle<QLabel>(*j, "lb_acomod")->setText(QStringLiteral("antes"));
        digita(*j, "ed_acomod", QString::fromLatin1(c.digitado));
        // A bed is accepted only when ed_novo gets a description. A refused bed, whether the same
        // bed, an occupied one or an unknown code, also empties ed_acomod. An unknown code shows
        // its text in the label, not as a message. Beds 7 and 8 share room No.: 07, as Lto 01 and
        // 02.
        const bool aceita = *c.ed_novo != 0;
        EXPECT_EQ(user.messages.join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.digitado;
        EXPECT_EQ(rotulo(*j, "lb_acomod"), QString::fromUtf8(c.lb_acomod)) << c.digitado;
        EXPECT_EQ(texto(*j, "ed_novo"), QString::fromUtf8(c.ed_novo)) << c.digitado;
        EXPECT_EQ(texto(*j, "ed_acomod").isEmpty(), !aceita) << c.digitado;
    }
    // A bed in maintenance takes the patient.
    digita(*j, "ed_acomod", QStringLiteral("6"));
    // Bed 6 was just accepted above, and the save puts the stay in it while 005 is freed.
    digita(*j, "ed_setor", QStringLiteral("5"));
    user.messages.clear();
    clica(*j, "btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(estadode("006"), QStringLiteral("O|0000004"));
    EXPECT_EQ(estadode("005"), QStringLiteral("V|"));
}

TEST_F(Transferir, SavesThatAreRefused)
{
    auto j = abre();
    // Baseline for proving that none of the refusals below writes a log row.
    const int antes = movimentos();
    // Checks before anything is written, in order.
    clica(*j, "btgravar");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe a Acomodação !")});
    user.messages.clear();
    digita(*j, "ed_acomod", QStringLiteral("1"));
    clica(*j, "btgravar");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe onde o paciente esta localizado !")});
    // No stay loaded: no bed is taken by nobody.
    user.messages.clear();
    digita(*j, "ed_setor", QStringLiteral("5"));
    clica(*j, "btgravar");
    // With no stay loaded the generic failure message appears, and bed 001 is not marked occupied.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Prontuário não atualizado !")});
    EXPECT_EQ(estadode("001"), QStringLiteral("V|"));
    // An empty date or an invalid time fails before writing; what was typed stays.
    for (const char* campo : {"ed_data", "ed_hora"}) {
        auto j2 = abre();
        preenche(*j2, QStringLiteral("1"));
        controle<QLineEdit>(*j2, campo)->clear();
        user.messages.clear();
        clica(*j2, "btgravar");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Prontuário não atualizado !")}) << campo;
        EXPECT_EQ(texto(*j2, "ed_acomod"), QStringLiteral("001")) << campo;
        EXPECT_EQ(texto(*j2, "ed_pront"), QStringLiteral("0000004")) << campo;
    }
    // A date its field refused, left standing in it: the save fails as any other failure.
    {
        auto j2 = abre();
        preenche(*j2, QStringLiteral("1"));
        // 31 February is rejected by the date field with its own message, yet the formatted text
        // stays in the field.
        digita(*j2, "ed_data", QStringLiteral("31022026"));
        // value(size - 1) gives an empty string if no message was shown, so the ASSERT fails
        // instead of indexing an empty list.
        ASSERT_EQ(user.messages.value(user.messages.size() - 1), QStringLiteral("Data Inválida !"));
        user.messages.clear();
        clica(*j2, "btgravar");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Prontuário não atualizado !")});
        EXPECT_EQ(texto(*j2, "ed_data"), QStringLiteral("31/02/2026"));
    }
    // None of the refused saves moved the stay or logged anything.
    EXPECT_EQ(estadode("001"), QStringLiteral("V|"));
    EXPECT_EQ(estadode("005"), QStringLiteral("O|0000004"));
    EXPECT_EQ(movimentos(), antes);

    // After a transfer the date and time must be typed again.
    auto j3 = abre();
    preenche(*j3, QStringLiteral("1"));
    user.messages.clear();
    // The first save succeeds and clears the date and time, as in the main test. The next transfer
    // typed without them is refused, and the stay remains in 001.
    clica(*j3, "btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    preenche(*j3, QStringLiteral("2"));
    clica(*j3, "btgravar");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Prontuário não atualizado !")});
    EXPECT_EQ(estadode("001"), QStringLiteral("O|0000004"));
    EXPECT_EQ(estadode("002"), QStringLiteral("V|"));
}

TEST_F(Transferir, AFaultMidMoveChangesNothing)
{
    // The trigger makes every route-log insert raise. The save then fails after the bed and stay
    // updates could have run, and all of them are expected to be undone together.
    executa(QStringLiteral("create exception e_teste 'falha'"));
    executa(QStringLiteral("create trigger t_teste for cdpercusopront before insert as begin exception e_teste; end"));
    auto j = abre();
    preenche(*j, QStringLiteral("1"));
    const int antes = movimentos();
    clica(*j, "btgravar");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Prontuário não atualizado !")});
    EXPECT_EQ(estadode("001"), QStringLiteral("V|"));
    EXPECT_EQ(estadode("005"), QStringLiteral("O|0000004"));
    EXPECT_EQ(valor(QStringLiteral("select pc_acomod from cdprt where pc_pront = '0000004'")).toString(),
              QStringLiteral("005"));
    EXPECT_EQ(movimentos(), antes);
    // A failed save keeps the typed stay, bed and location, so the user can simply press save
    // again.
    EXPECT_EQ(texto(*j, "ed_pront"), QStringLiteral("0000004"));
    EXPECT_EQ(texto(*j, "ed_acomod"), QStringLiteral("001"));
    EXPECT_EQ(texto(*j, "ed_setor"), QStringLiteral("005"));
}
