// The exit of a stay as ward staff record it from the census: a discharge and a
// death, the checks of the confirm in their order, the field checks, and what a
// refused save leaves.
#include "comum.h"
#include "inpatients/baixapac.h"
#include "inpatients/consitac.h"
#include "platform/text/dates.h"

#include <QLabel>
#include <QTableWidget>

using namespace internacao_teste;

namespace {

// Adds to Internacoes the readers the exit tests share: a label's text, a field's displayed text,
// one bed's state, an exit window filled as the census fills it, and the census row of a bed.
struct Saidas : Internacoes {
    static QString rotulo(const QWidget& j, const char* nome) { return controle<QLabel>(j, nome)->text(); }
    // Uses displayText rather than text so the input mask shows, which is why a rejected date
    // reads back as "  /  /    " in the field-check cases.
    static QString mostrado(const QWidget& j, const char* nome) { return controle<QLineEdit>(j, nome)->displayText(); }
    // Joins lt_estado and lt_pront of one cdacomd row with '|', each trimmed so column padding
    // stays out of the comparison; an occupied bed reads "O|0000004" and a freed one "V|".
    static QString estadode(const char* lt)
    {
        const QVariantMap l = linha(QStringLiteral("select lt_estado, lt_pront from cdacomd where lt_codigo = :lt"),
                                    {{QStringLiteral("lt"), QString::fromLatin1(lt)}});
        return l.value(QStringLiteral("lt_estado")).toString().trimmed() + QLatin1Char('|') +
               l.value(QStringLiteral("lt_pront")).toString().trimmed();
    }
    // The window as the census opens it for stay 0000004 in bed 005.
    std::unique_ptr<Tfrminformarsaidapaciente> abre()
    {
        auto j = std::make_unique<Tfrminformarsaidapaciente>();
        controle<QLineEdit>(*j, "ed_codigo")->setText(QStringLiteral("005"));
        controle<QLineEdit>(*j, "ed_pront")->setText(QStringLiteral("0000004"));
        controle<QLineEdit>(*j, "ed_nome")->setText(QStringLiteral("JOSE CARLOS PEREIRA"));
        // The exit date is the session date and the admission lies 25 days earlier, so the date
        // checks of the confirm pass unless a case changes one of them.
        controle<QLineEdit>(*j, "ed_dtsaida")->setText(sessao().datasis);
        controle<QLineEdit>(*j, "ed_adm")->setText(text::dateText(hoje().addDays(-25)));
        controle<QLineEdit>(*j, "ed_hora")->setText(QStringLiteral("11:15"));
        // Shown so isVisible can tell whether a save closed the window, and made active so the
        // focus moves of the field-check test reach its controls.
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }
    // Sum of conta over cdpercusopront and cAdaudit; a discharge adds a row to each, and the tests
    // compare the sum before and after to show that a refused confirm recorded neither.
    int movimentos() const { return conta(QStringLiteral("cdpercusopront")) + conta(QStringLiteral("cAdaudit")); }
    // Finds the row whose column 1 reads the bed code and returns -1 when no row does, so the
    // tests never depend on the census's row order.
    static int linhade(QTableWidget* l, const char* lt)
    {
        for (int i = 0; i < l->rowCount(); ++i)
            if (l->item(i, 1)->text() == QLatin1String(lt))
                return i;
        return -1;
    }
};

}  // namespace

TEST_F(Saidas, DischargeAndDeathFromTheCensus)
{
    executa(
        QStringLiteral("update cdprt set pc_caixapgfrigo = '000001' where "
                       "pc_pront = '0000005'"));
    Tfrmsituacaoacomodacao censo;
    censo.show();
    auto* l = controle<QTableWidget>(censo, "lista");
    QString hora;
    // A discharge.
    user.onDialog[QStringLiteral("frminformarsaidapaciente")] = [&](QDialog& d) {
        EXPECT_EQ(texto(d, "ed_codigo"), QStringLiteral("005"));
        EXPECT_EQ(texto(d, "ed_pront"), QStringLiteral("0000004"));
        EXPECT_EQ(texto(d, "ed_dtsaida"), sessao().datasis);
        EXPECT_EQ(texto(d, "ed_adm"), text::dateText(hoje().addDays(-25)));
        // The window proposes its own time, so the saved pc_hrsaida, pcpc_hora and audit text are
        // compared with whatever it showed, not with a fixed value.
        hora = texto(d, "ed_hora");
        digita(d, "ed_setor", QStringLiteral("5"));
        EXPECT_EQ(rotulo(d, "lb_setor"), QStringLiteral("POSTO DE ENFERMAGEM"));
        digita(d, "ed_tpalta", QStringLiteral("12"));
        EXPECT_EQ(rotulo(d, "lb_tpalta"), QStringLiteral("ALTA MELHORADO"));
        clica(d, "btgravar");
        EXPECT_EQ(d.result(), int(QDialog::Accepted)) << "closed after the exit";
        return d.result();
    };
    // Selects bed 005's row and then emits doubleClicked on the same index, as a double click in
    // the census would.
    l->setCurrentCell(linhade(l, "005"), 1);
    emit l->doubleClicked(l->model()->index(linhade(l, "005"), 1));
    // An empty list also rules out warnings, such as the one for an exit date other than today.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    QVariantMap p = linha(QStringLiteral("select * from cdprt where pc_pront = '0000004'"));
    // A discharge leaves the death fields empty: a null date, kEmptyTime and an empty document.
    EXPECT_TRUE(p.value(QStringLiteral("pc_dtobito")).isNull());
    EXPECT_EQ(p.value(QStringLiteral("pc_hrobito")), text::kEmptyTime);
    EXPECT_EQ(p.value(QStringLiteral("pc_doc_obito")), QString());
    // pc_motivo keeps only the first ten characters of the exit type's description: "ALTA
    // MELHORADO" is stored as "ALTA MELHO".
    EXPECT_EQ(p.value(QStringLiteral("pc_motivo")), QStringLiteral("ALTA MELHO"));
    EXPECT_EQ(p.value(QStringLiteral("pc_codalta")), QStringLiteral("12"));
    EXPECT_EQ(p.value(QStringLiteral("pc_dtsaida")).toDate(), hoje());
    EXPECT_EQ(p.value(QStringLiteral("pc_hrsaida")), hora);
    EXPECT_EQ(p.value(QStringLiteral("pc_usuariosaida")), QStringLiteral("REC"));
    EXPECT_EQ(p.value(QStringLiteral("pc_cidobito")), QString());
    // The bed is freed: state V with no stay.
    EXPECT_EQ(estadode("005"), QStringLiteral("V|"));
    QVariantMap r = linha(QStringLiteral("select * from cdpercusopront where pcpc_pront = '0000004'"));
    EXPECT_EQ(r.value(QStringLiteral("pcpc_setor")), QStringLiteral("005"));
    EXPECT_EQ(r.value(QStringLiteral("pcpc_data")).toDate(), hoje());
    EXPECT_EQ(r.value(QStringLiteral("pcpc_hora")), hora);
    // The path note carries the full description, not the ten-character cut stored in pc_motivo.
    EXPECT_EQ(r.value(QStringLiteral("pcpc_obs")), QStringLiteral("Paciente saiu do hospital. ALTA MELHORADO"));
    EXPECT_EQ(r.value(QStringLiteral("pcpc_usuario")), QStringLiteral("REC"));
    // The audit action is "prt: <stay> Dt.saida: <date> <time> <name>", built from the session
    // date and the time the window proposed.
    EXPECT_EQ(valor(QStringLiteral("select aud_acao from cAdaudit where aud_tipo "
                                   "= 'SAIDA PAC.ACOMD'"))
                  .toString(),
              QStringLiteral("prt: 0000004 Dt.saida: ") + sessao().datasis + QLatin1Char(' ') + hora +
                  QStringLiteral(" JOSE CARLOS PEREIRA"));
    // After the save, column 6 of bed 005's row is expected to be empty.
    EXPECT_TRUE(l->item(linhade(l, "005"), 6)->text().isEmpty()) << "the census was refreshed";

    // A death.
    const QString dtob = sessao().datasis;
    user.onDialog[QStringLiteral("frminformarsaidapaciente")] = [&](QDialog& d) {
        hora = texto(d, "ed_hora");
        digita(d, "ed_setor", QStringLiteral("5"));
        digita(d, "ed_tpalta", QStringLiteral("41"));
        // The slashes are removed before typing because the field's mask supplies them; the time
        // "1030" likewise comes back as "10:30".
        digita(d, "ed_dtob", QString(dtob).remove(QLatin1Char('/')));
        digita(d, "ed_hrob", QStringLiteral("1030"));
        digita(d, "ed_doc", QStringLiteral("DO123"));
        // Typed in lower case, the code is stored as "I10", and the label shows its description.
        digita(d, "ed_cidobito", QStringLiteral("i10"));
        EXPECT_EQ(rotulo(d, "lb_cidobito"), QStringLiteral("HIPERTENSAO ESSENCIAL (PRIMARIA)"));
        clica(d, "btgravar");
        return d.result();
    };
    // Counted before the death so the test can show that exactly two audit rows are added.
    const int auditorias = conta(QStringLiteral("cAdaudit"));
    l->setCurrentCell(linhade(l, "011"), 1);
    emit l->doubleClicked(l->model()->index(linhade(l, "011"), 1));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    p = linha(QStringLiteral("select * from cdprt where pc_pront = '0000005'"));
    EXPECT_EQ(p.value(QStringLiteral("pc_dtobito")).toDate(), hoje());
    EXPECT_EQ(p.value(QStringLiteral("pc_hrobito")), QStringLiteral("10:30"));
    EXPECT_EQ(p.value(QStringLiteral("pc_doc_obito")), QStringLiteral("DO123"));
    EXPECT_EQ(p.value(QStringLiteral("pc_motivo")), QStringLiteral("OBITO COM "));
    EXPECT_EQ(p.value(QStringLiteral("pc_cidobito")), QStringLiteral("I10"));
    EXPECT_EQ(estadode("011"), QStringLiteral("V|"));
    // Picks the rows whose aud_registro exceeds the highest one minus 2: with a maximum of 10,
    // that is 9 and 10, in the order they were written.
    db::Query a(DM().bdqhm(), QStringLiteral("select aud_tipo, aud_acao from cAdaudit where aud_registro > "
                                             "(select max(aud_registro) - 2 from cAdaudit) order by "
                                             "aud_registro"));
    QStringList tipos, acoes;
    for (a.exec(); a.next();) {
        tipos << a.str(QStringLiteral("aud_tipo"));
        acoes << a.str(QStringLiteral("aud_acao"));
    }
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias + 2);
    // The exit audit comes first and the death audit second.
    EXPECT_EQ(tipos, (QStringList{"SAIDA PAC.ACOMD", "SAIDA CENSO OBITO"}));
    ASSERT_EQ(acoes.size(), 2);
    // The death audit repeats the exit audit's action and adds the death date and time: "<exit
    // action> <date> 10:30".
    EXPECT_EQ(acoes.at(1), acoes.at(0) + QLatin1Char(' ') + dtob + QStringLiteral(" 10:30"));
    // For a death, the path note tells of the death and its document instead of giving the exit
    // description.
    EXPECT_EQ(valor(QStringLiteral("select pcpc_obs from cdpercusopront where "
                                   "pcpc_pront = '0000005'"))
                  .toString(),
              QStringLiteral("Paciente faleceu dt do obito ") + dtob + QStringLiteral(" 10:30 doc: DO123"));
}

TEST_F(Saidas, ConfirmChecksInOrderKeepTheWindowOpen)
{
    auto j = abre();
    const int antes = movimentos();
    auto* pront = controle<QLineEdit>(*j, "ed_pront");
    auto* adm = controle<QLineEdit>(*j, "ed_adm");
    // The cases build on each other: each prepara clears the previous complaint and sets up the
    // next, so the array follows the order in which the confirm checks. In the first case the
    // sector is empty too, yet only the missing exit type is reported.
    const struct {
        std::function<void()> prepara;
        QStringList mensagens;
    } casos[] = {
        {[] {}, {QStringLiteral("Informe o tipo de alta ! ")}},
        {[&] {
             digita(*j, "ed_tpalta", QStringLiteral("11"));
             controle<QLineEdit>(*j, "ed_dtsaida")->clear();
         },
         {QStringLiteral("Informe a data da saída ! ")}},
        {[&] {
             controle<QLineEdit>(*j, "ed_dtsaida")->setText(sessao().datasis);
             controle<QLineEdit>(*j, "ed_hora")->clear();
         },
         {QStringLiteral("Informe a Hora da Saída ! ")}},
        {[&] {
             controle<QLineEdit>(*j, "ed_hora")->setText(QStringLiteral("11:15"));
             pront->clear();
         },
         {QStringLiteral("Prontuário não selecionado ! ")}},
        {[&] { pront->setText(QStringLiteral("0000004")); },
         {QStringLiteral("Setor onde se localiza não informado ! ")}},
        {[&] {
             digita(*j, "ed_setor", QStringLiteral("5"));
             // An admission dated tomorrow puts today's exit before it.
             adm->setText(text::dateText(hoje().addDays(1)));
         },
         {QStringLiteral("Data inferior ao da admissão ! ")}},
        // The same day as the admission passes; a death date then asks for its
        // time.
        {[&] {
             adm->setText(text::dateText(hoje().addDays(-1)));
             controle<QLineEdit>(*j, "ed_dtsaida")->setText(text::dateText(hoje().addDays(-1)));
             controle<QLineEdit>(*j, "ed_dtob")->setText(text::dateText(hoje().addDays(-1)));
         },
         {QStringLiteral("Data da saída diferente ao atual, não impede a saída"),
          QStringLiteral("Informe a hora do óbito ! ")}},
    };
    // Messages are cleared before each click so that each case sees only its own complaints, and
    // the window must stay open after every refusal.
    for (const auto& c : casos) {
        c.prepara();
        user.messages.clear();
        clica(*j, "btgravar");
        EXPECT_EQ(user.messages, c.mensagens);
        EXPECT_TRUE(j->isVisible());
    }
    // None of the refused confirms recorded anything, and bed 005 still holds the stay.
    EXPECT_EQ(movimentos(), antes);
    EXPECT_EQ(estadode("005"), QStringLiteral("O|0000004"));
    // An exit dated other than today warns and records.
    controle<QLineEdit>(*j, "ed_dtob")->clear();
    user.messages.clear();
    clica(*j, "btgravar");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data da saída diferente ao atual, não impede a saída")});
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(valor(QStringLiteral("select pc_dtsaida from cdprt where pc_pront = '0000004'")).toDate(),
              hoje().addDays(-1));
}

TEST_F(Saidas, FieldChecksWhenLeavingAField)
{
    auto j = abre();
    // Each case gives a field, what is typed, what the field shows after it is left, the message
    // expected (empty for none), and optionally a label with its expected text.
    const struct {
        const char* campo;
        const char* digitado;
        const char* fica;  // displayed text after leaving
        const char* mensagem;
        const char* rotulo;
        const char* texto;
    } casos[] = {
        {"ed_tpalta", "", "", "", "lb_tpalta", "Não exite na tabela"},
        {"ed_tpalta", "5", "", "", "lb_tpalta", "Não exite na tabela"},
        {"ed_tpalta", "31", "31", "", "lb_tpalta", "TRANSFERIDO PARA OUTRO ESTABELECIMENTO"},
        {"ed_setor", "99", "", "", "lb_setor", "Setor/Centro de custo não existe"},
        {"ed_cidobito", "X99", "", "", "lb_cidobito", "Diagnóstico não existe"},
        {"ed_cidobito", "E11", "", "Código de Grupo, selecione novamente !", "", ""},
        {"ed_cidobito", "E119", "E119", "", "lb_cidobito",
         "DIABETES MELLITUS NAO-INSULINO-DEPENDENTE - SEM COMPLICACOES"},
        {"ed_dtob", "31022020", "  /  /    ", "Data Inválida !", "", ""},
        {"ed_dtob", "010120", "  /  /    ", "", "", ""},
        {"ed_hrob", "2500", "  :  ", "Hora Inválida !", "", ""},
        {"ed_hrob", "", "  :  ", "Hora Inválida !", "", ""},
        {"ed_dtsaida", "30022024", "  /  /    ", "Data Inválida !", "", ""},
    };
    for (const auto& c : casos) {
        // Leaving the field of the case before (an empty time complains) is not this case's doing.
        controle<QWidget>(*j, c.campo)->setFocus(Qt::MouseFocusReason);
        user.messages.clear();
        digita(*j, c.campo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(mostrado(*j, c.campo), QString::fromUtf8(c.fica)) << c.campo << " " << c.digitado;
        EXPECT_EQ(user.messages.join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.campo << " " << c.digitado;
        // Only cases that name a label check one; the cases that raise a message name none.
        if (*c.rotulo)
            EXPECT_EQ(rotulo(*j, c.rotulo), QString::fromUtf8(c.texto)) << c.campo << " " << c.digitado;
    }
}

// A death time without a death date is saved as pc_hrobito ("0945" becomes "09:45"), but
// pc_dtobito stays null, only one audit row is written, and the path note is the exit text.
TEST_F(Saidas, ADeathTimeWithoutDateIsAnOrdinaryExit)
{
    auto j = abre();
    digita(*j, "ed_setor", QStringLiteral("5"));
    digita(*j, "ed_tpalta", QStringLiteral("11"));
    digita(*j, "ed_hrob", QStringLiteral("0945"));
    const int auditorias = conta(QStringLiteral("cAdaudit"));
    user.messages.clear();
    clica(*j, "btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap p = linha(QStringLiteral("select * from cdprt where pc_pront = '0000004'"));
    EXPECT_TRUE(p.value(QStringLiteral("pc_dtobito")).isNull());
    EXPECT_EQ(p.value(QStringLiteral("pc_hrobito")), QStringLiteral("09:45"));
    // One audit row, against two for a death.
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias + 1);
    EXPECT_EQ(valor(QStringLiteral("select pcpc_obs from cdpercusopront where "
                                   "pcpc_pront = '0000004'"))
                  .toString(),
              QStringLiteral("Paciente saiu do hospital. ALTA CURADO"));
}

TEST_F(Saidas, ARefusedSaveChangesNothingAndKeepsTheWindow)
{
    // A census read before the stay moved to another bed, and a fault in the
    // middle of the exit.
    const struct {
        const char* nome;
        std::vector<const char*> sql;
    } casos[] = {
        {"stale census",
         {"update cdacomd set lt_estado = 'V', lt_pront = '' where lt_codigo = "
          "'005'",
          "update cdacomd set lt_estado = 'O', lt_pront = '0000004' where "
          "lt_codigo = '001'"}},
        {"fault",
         {"update cdacomd set lt_estado = 'O', lt_pront = '0000004' where "
          "lt_codigo = '005'",
          "update cdacomd set lt_estado = 'V', lt_pront = '' where lt_codigo = "
          "'001'",
          "create exception e_teste 'falha'",
          "create trigger t_teste for cdpercusopront before insert as begin "
          "exception e_teste; end"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case opens and fills a fresh window before its SQL runs, so what was typed reflects
        // the state before the change.
        auto j = abre();
        digita(*j, "ed_setor", QStringLiteral("5"));
        digita(*j, "ed_tpalta", QStringLiteral("11"));
        for (const char* s : c.sql)
            executa(QString::fromLatin1(s));
        // The beds are read after the SQL, so the save must leave both exactly as the case set
        // them.
        const QString antes001 = estadode("001"), antes005 = estadode("005");
        const int antes = movimentos();
        user.messages.clear();
        clica(*j, "btgravar");
        // One message only, the window stays open with the typed exit type, and neither movements,
        // beds nor pc_dtsaida change; in the second case this also means nothing the save wrote
        // before the failing insert remains.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atualização NÃO Realizada !")});
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(texto(*j, "ed_tpalta"), QStringLiteral("11"));
        EXPECT_EQ(movimentos(), antes);
        EXPECT_EQ(estadode("001"), antes001);
        EXPECT_EQ(estadode("005"), antes005);
        EXPECT_TRUE(valor(QStringLiteral("select pc_dtsaida from cdprt where pc_pront = '0000004'")).isNull());
    }
}
