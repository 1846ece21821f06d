// The admission window as ward staff use it: a registered and a new patient admitted into beds, the
// field checks while typing, the keys, and the census and open stays afterwards.
#include "comum.h"
#include "platform/ui/limite.h"
#include "foundation/consulta.h"
#include "foundation/princip.h"
#include "inpatients/cdinter.h"
#include "platform/text/dates.h"
#include "platform/ui/fields.h"
#include "support/script.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace internacao_teste;

namespace {

struct Admissao : Internacoes {
    // Opens the admission window, with a patient code set only by setText when one is given.
    std::unique_ptr<Tfrmcadinternacao> abre(const QString& paciente = QString())
    {
        auto j = std::make_unique<Tfrmcadinternacao>();
        // An empty code leaves the field as the window proposes it.
        if (!paciente.isEmpty())
            controle<QLineEdit>(*j, "ed_codigo")->setText(paciente);
        j->show();
        // Made active so the focus checks in the tests see this window's widgets.
        QApplication::setActiveWindow(j.get());
        return j;
    }
    QString rotulo(const QWidget& j, const char* nome) { return controle<QLabel>(j, nome)->text(); }
    // The application's focus widget, compared against the field a step should leave focused.
    QWidget* foco() { return QApplication::focusWidget(); }
};

}  // namespace

TEST_F(Admissao, OpeningProposesTheDefaults)
{
    auto j = abre(QStringLiteral("000003"));
    EXPECT_EQ(texto(*j, "ed_codigo"), QStringLiteral("000003"));
    // setText never leaves the field, so no patient data is loaded yet.
    EXPECT_TRUE(texto(*j, "ed_nome").isEmpty()) << "loaded only when the code is left";
    EXPECT_EQ(texto(*j, "ed_proced"), QStringLiteral("0404"));
    EXPECT_EQ(texto(*j, "ed_data"), sessao().datasis);
    // Only the length is checked ("HH:MM"), as the proposed time follows the clock.
    EXPECT_EQ(texto(*j, "ed_hora").size(), 5);
    // The last stay number before these tests. The first stay saved in them is 0000011.
    EXPECT_EQ(rotulo(*j, "lb_ultpront"), QStringLiteral("000010"));
    EXPECT_EQ(controle<QPlainTextEdit>(*j, "ed_texto")->toPlainText().split(QLatin1Char('\n')),
              Tfrmcadinternacao::modelotexto(true));
    // The text template proposed with a patient has nine lines.
    EXPECT_EQ(Tfrmcadinternacao::modelotexto(true).size(), 9);
    EXPECT_TRUE(controle<QPushButton>(*j, "emissaopront")->isEnabled()) << "the printed record forms";
    // "&Gravar" before the code was left: the first check refuses.
    clica(*j, "btgravar");
    // With the name still empty, the name check is the first and only message.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe o Nome do Paciente !")});
    user.messages.clear();
    // Leaving the code loads the patient.
    controle<QLineEdit>(*j, "ed_codigo")->setFocus();
    // Tab leaves the code field, which is what loads the patient.
    QTest::keyClick(controle<QLineEdit>(*j, "ed_codigo"), Qt::Key_Tab);
    EXPECT_EQ(texto(*j, "ed_nome"), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
    EXPECT_EQ(texto(*j, "ed_dtnas"), QStringLiteral("05/11/1990"));
    EXPECT_EQ(texto(*j, "ed_conv"), QStringLiteral("03"));
    EXPECT_EQ(foco(), controle<QWidget>(*j, "ed_nome"));
    // A code that no longer exists clears the window for a new patient.
    controle<QLineEdit>(*j, "ed_codigo")->setText(QStringLiteral("999"));
    controle<QLineEdit>(*j, "ed_codigo")->setFocus();
    QTest::keyClick(controle<QLineEdit>(*j, "ed_codigo"), Qt::Key_Tab);
    EXPECT_TRUE(texto(*j, "ed_nome").isEmpty());
    EXPECT_TRUE(texto(*j, "ed_codigo").isEmpty());
    // For a new patient the window proposes condition "2" and cost centre "03", and the template
    // without a patient.
    EXPECT_EQ(texto(*j, "ed_condpc"), QStringLiteral("2"));
    EXPECT_EQ(texto(*j, "ed_ccusto"), QStringLiteral("03"));
    EXPECT_EQ(controle<QPlainTextEdit>(*j, "ed_texto")->toPlainText().split(QLatin1Char('\n')),
              Tfrmcadinternacao::modelotexto(false));
}

TEST_F(Admissao, FieldChecksWhenLeavingAField)
{
    // Insurer 02 now checks its card numbers, so "123" is refused once ed_conv holds 02 further
    // down.
    executa(QStringLiteral("update cdconv set cv_calcdigito = '01' where cv_codigo = '02'"));
    auto j = abre();
    clica(*j, "btcad");
    // Each case: the field, the keys typed, the text the field keeps, and the one expected message
    // or an empty text for none.
    const struct {
        const char* campo;
        const char* digitado;
        const char* fica;
        const char* mensagem;
    } casos[] = {
        {"ed_hora", "", ":", "Hora Inválida !"},
        {"ed_hora", "2561", ":", "Hora Inválida !"},
        {"ed_hora", "0930", "09:30", ""},
        {"ed_cpf", "", "", "C.P.F. Inválido ! "},
        {"ed_cpf", "12345678900", "", "C.P.F. Inválido ! "},
        {"ed_cpf", "39481726509", "39481726509", ""},
        {"ed_uf", "XX", "", "Informe o Estado Correto !"},
        {"ed_uf", "mg", "MG", ""},
        {"ed_nome", "  joão  d'ávila ", "JOAO  D'AVILA", ""},
        {"ed_medico", "99", "", ""},
        {"ed_medico", "1", "0001", ""},
        {"ed_conv", "2", "02", ""},
        {"ed_matconv", "123", "", "Número do Cartão/Matrícula errado"},
        {"ed_ccusto", "9", "", ""},
        {"ed_ccusto", "3", "03", ""},
        {"ed_acomod", "5", "", "Esta acomodação está Ocupada !"},
        {"ed_acomod", "6", "", "Esta acomodação está em manutenção !"},
        {"ed_acomod", "7", "007", "Esta acomodação está sendo abastecida, não impede internação !"},
        {"ed_acomod", "8", "008", "Esta acomodação está Reservada, não impede internação !"},
        {"ed_acomod", "99", "", ""},
        {"ed_acomod", "1", "001", ""},
        {"ed_proced", "5", "0005", ""},
        {"ed_proced2", "77", "", ""},
        {"ed_validconv", "01012000", "//", "Verifique a data de validade !"},
        {"ed_guia", "12a3", "123", ""},
        {"ed_sexo", "x", "", ""},
        {"ed_condpc", "5", "2", ""},
        {"ed_docto", "aB-7", "B7", ""},
        {"ed_vlcaucao", "12.5,3", "12,53", ""},
    };
    // The cases run in order over one window, so later fields see earlier ones: the card check
    // uses the insurer typed before it.
    for (const auto& c : casos) {
        user.messages.clear();
        digita(*j, c.campo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(texto(*j, c.campo), QString::fromUtf8(c.fica)) << c.campo << " " << c.digitado;
        // An empty mensagem means no message at all is expected.
        EXPECT_EQ(user.messages, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList())
            << c.campo << " " << c.digitado;
    }
    // The labels show the last value each field accepted: doctor "1", insurer "2", centre "3", bed
    // "1", procedure "5".
    EXPECT_EQ(rotulo(*j, "lb_medico"), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(rotulo(*j, "lb_conv"), QStringLiteral("UNIMED CAMPINAS"));
    EXPECT_EQ(rotulo(*j, "lb_ccusto"), QStringLiteral("INTERNACAO"));
    EXPECT_EQ(rotulo(*j, "lb_acomod"), QStringLiteral("APARTAMENTO 101"));
    EXPECT_EQ(rotulo(*j, "lb_proced"), QStringLiteral("APENDICECTOMIA"));
    // Procedure "77" was refused, and its label says so.
    EXPECT_EQ(rotulo(*j, "LB_PROCED2"), QStringLiteral("Procedimento não existe"));

    // Backspace edits a digit field.
    auto* guia = controle<QLineEdit>(*j, "ed_guia");
    guia->setFocus();
    // end(false) puts the cursor after "123" with no selection, so Backspace removes the last
    // digit.
    guia->end(false);
    QTest::keyClick(guia, Qt::Key_Backspace);
    EXPECT_EQ(guia->text(), QStringLiteral("12"));

    // A birth date after the admission keeps the focus until corrected.
    user.messages.clear();
    // Tomorrow's date, typed as digits only.
    digita(*j, "ed_dtnas", text::dateText(hoje().addDays(1)).remove(QLatin1Char('/')));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data de Nascimento inferior a data do cadastro !")});
    EXPECT_EQ(foco(), controle<QWidget>(*j, "ed_dtnas"));
    user.messages.clear();
    // 31 February is not a real date and is refused as invalid.
    digita(*j, "ed_dtnas", QStringLiteral("31021980"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data de nascimento Inválida !")});
}

// Only the name, the state, the sex and the authorisation turn letters into capitals; the other texts
// are stored as typed. The listed keys are taken as written: a small letter the list leaves out is not typed.
TEST_F(Admissao, OnlyTheFieldsInCapitalsTurnLettersIntoCapitals)
{
    auto j = abre();
    // Fills a whole admission for a new patient into bed 1, so the save below has every required
    // field.
    preencheadmissao(*j, QStringLiteral("1"));
    const struct {
        const char* campo;
        const char* coluna;
        const char* teclas;
        const char* fica;
    } casos[] = {
        {"ed_uf", "pc_uf", "pi", "PI"},
        {"ed_sexo", "pc_sexo", "fmM", "M"},
        {"ed_docto", "pc_autorizacao", "a1b2C", "12C"},
        {"ed_ecivil", "pc_ecivil", "cdS", "S"},
        {"ed_nat", "pc_nat", "Pi", "Pi"},
        {"ed_cor", "pc_cor", "parda", "parda"},
        {"ed_prof", "pc_prof", "Pedreiro", "Pedreiro"},
        {"ed_loctrab", "pc_loctrab", "Obra do Centro", "Obra do Centro"},
        {"ed_ident", "pc_ident", "mg-12.345", "mg-12.345"},
        {"ed_resp", "pc_resp", "João Lima", "João Lima"},
        {"ed_pai", "pc_pai", "José Lima", "José Lima"},
        {"ed_mae", "pc_mae", "Maria Lima", "Maria Lima"},
        {"ed_medpac", "pc_medpac", "Dr. Luís", "Dr. Luís"},
        {"ed_segurad", "pc_segurad", "Ana Lima", "Ana Lima"},
        {"ed_plconv", "pc_plconv", "ouro", "ouro"},
    };
    for (const auto& c : casos) {
        // The typed keys go through the field's own filtering, so "a1b2C" keeps only "12C" in
        // ed_docto.
        digita(*j, c.campo, QString::fromUtf8(c.teclas));
        EXPECT_EQ(texto(*j, c.campo), QString::fromUtf8(c.fica)) << c.campo;
    }
    user.messages.clear();
    clica(*j, "btgravar");
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // The first stay saved after the fixture's last number, 000010, is 0000011.
    const QVariantMap estada = linha(QStringLiteral("select * from cdprt where pc_pront = '0000011'"));
    EXPECT_EQ(estada.value(QStringLiteral("pc_nome")).toString(), QStringLiteral("MARCIA DE OLIVEIRA"));
    // Each column must hold exactly what its field kept, capitals or not.
    for (const auto& c : casos)
        EXPECT_EQ(estada.value(QString::fromLatin1(c.coluna)).toString(), QString::fromUtf8(c.fica)) << c.coluna;
}

TEST_F(Admissao, KeysMoveBetweenFields)
{
    auto j = abre();
    // Each case: the focused field, the key pressed and the field that must hold the focus
    // afterwards.
    const struct {
        const char* campo;
        Qt::Key tecla;
        const char* vai;
    } casos[] = {
        {"ed_nome", Qt::Key_Return, "ed_end"},      {"ed_end", Qt::Key_Down, "ed_bairro"},
        {"ed_bairro", Qt::Key_Up, "ed_end"},        {"ed_vlcaucao", Qt::Key_Return, "ed_medico"},
        {"ed_proced4", Qt::Key_Return, "btgravar"}, {"ed_proced3", Qt::Key_Return, "ed_proced4"},
    };
    for (const auto& c : casos) {
        QWidget* w = controle<QWidget>(*j, c.campo);
        w->setFocus();
        QTest::keyClick(w, c.tecla);
        EXPECT_EQ(foco(), controle<QWidget>(*j, c.vai)) << c.campo;
    }
}

TEST_F(Admissao, MainRoadRegisteredAndNewPatientIntoBeds)
{
    // Counted first so the end can check that the new patient adds exactly one patient row.
    const int pacientes = conta(QStringLiteral("cdpac"));
    // Each stay saved is handed to the printed record forms: its number in the field, and Enter there
    // loads the stored stay, as the user does.
    QStringList entregues;
    // Runs for each stay the save hands to the forms. Enter in the number field loads the stay,
    // and the number and the shown name are recorded.
    user.onDialog[QStringLiteral("frmemissaopront")] = [&](QDialog& d) {
        auto* campo = controle<QLineEdit>(d, "ed_prontpac");
        const QString pront = campo->text();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        entregues << pront + QLatin1Char(' ') + controle<QLabel>(d, "lb_nome")->text();
        return int(QDialog::Accepted);
    };
    auto j = abre();
    // A registered patient chosen in the patient lookup.
    user.onDialog[QStringLiteral("Frmconsultapac")] = [](QDialog& d) {
        auto& c = dynamic_cast<TFrmconsulta&>(d);
        testing_support::typeText(testing_support::child<ui::Edit>(c, QStringLiteral("EditNome")),
                                  QStringLiteral("ANA BEATRIZ"));
        QTest::keyClick(testing_support::child<ui::Edit>(c, QStringLiteral("EditNome")), Qt::Key_Return);
        testing_support::child<QPushButton>(c, QStringLiteral("btsair"))->click();
        return int(QDialog::Accepted);
    };
    clica(*j, "btconsultar");
    EXPECT_EQ(texto(*j, "ed_codigo"), QStringLiteral("000003"));
    EXPECT_EQ(texto(*j, "ed_nome"), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
    // The long bed name: its route-log text is cut to the column.
    user.onDialog[QStringLiteral("Frmconsultaacomod")] = [](QDialog& d) {
        auto& c = dynamic_cast<TFrmconsulta&>(d);
        EXPECT_EQ(controle<QLineEdit>(d, "ed_ac")->text(), QStringLiteral("Livres: 7"));
        testing_support::typeText(testing_support::child<ui::Edit>(c, QStringLiteral("EditNome")),
                                  QStringLiteral("apartamento ex"));
        EXPECT_EQ(c.linhas(), 1);
        testing_support::child<QPushButton>(c, QStringLiteral("btsair"))->click();
        return int(QDialog::Accepted);
    };
    clica(*j, "pesqacomd");
    EXPECT_EQ(texto(*j, "ed_acomod"), QStringLiteral("012"));
    // Typed again as a user would: "12" goes through the bed check and stays 012.
    digita(*j, "ed_acomod", QStringLiteral("12"));
    digita(*j, "ed_ccusto", QStringLiteral("3"));
    digita(*j, "ed_proced", QStringLiteral("4"));
    // A decimal comma, stored as 250.5.
    digita(*j, "ed_vlcaucao", QStringLiteral("250,5"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    clica(*j, "btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // The label shows the stay number just saved.
    EXPECT_EQ(rotulo(*j, "lb_codprt"), QStringLiteral("0000011"));
    EXPECT_EQ(entregues, QStringList{QStringLiteral("0000011 ANA BEATRIZ OLIVEIRA LIMA")});
    // After saving, the window clears the patient and proposes procedure 0404 again.
    EXPECT_TRUE(texto(*j, "ed_nome").isEmpty()) << "cleared for the next admission";
    EXPECT_EQ(texto(*j, "ed_proced"), QStringLiteral("0404"));
    // The forms' window closed, the admission is the active window again.
    QApplication::setActiveWindow(j.get());
    EXPECT_EQ(foco(), controle<QWidget>(*j, "btconsultar"));
    const QVariantMap primeira = linha(QStringLiteral("select * from cdprt where pc_pront = '0000011'"));
    EXPECT_EQ(primeira.value(QStringLiteral("pc_mat")), QStringLiteral("000003"));
    // The stay keeps the first 29 characters of the bed name, while the route log below keeps the
    // whole name and the bed number.
    EXPECT_EQ(primeira.value(QStringLiteral("pc_leito")), QStringLiteral("APARTAMENTO EXECUTIVO DO ANEX"))
        << "29 characters";
    EXPECT_EQ(primeira.value(QStringLiteral("pc_vlcaucao")), 250.5);
    EXPECT_EQ(valor(QStringLiteral("select pcpc_obs from cdpercusopront where pcpc_pront = '0000011'")).toString(),
              QStringLiteral("Admissão no leito: APARTAMENTO EXECUTIVO DO ANEXO No: 12 Lt:"));

    // A new patient into the bed without state.
    preencheadmissao(*j, QStringLiteral("4"));
    clica(*j, "btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rotulo(*j, "lb_codprt"), QStringLiteral("0000012"));
    EXPECT_EQ(entregues, (QStringList{QStringLiteral("0000011 ANA BEATRIZ OLIVEIRA LIMA"),
                                      QStringLiteral("0000012 MARCIA DE OLIVEIRA")}));
    // Only the second admission created a patient row; the first used patient 000003.
    EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes + 1);
    const QVariantMap segunda = linha(QStringLiteral("select * from cdprt where pc_pront = '0000012'"));
    EXPECT_EQ(segunda.value(QStringLiteral("pc_nome")), QStringLiteral("MARCIA DE OLIVEIRA"));
    // Expected stay of five days, which the census below shows as today plus five.
    EXPECT_EQ(segunda.value(QStringLiteral("pc_prevint")), 5);
    // A second procedure never typed is stored as NULL, not as empty text.
    EXPECT_TRUE(segunda.value(QStringLiteral("pc_proced2")).isNull());
    EXPECT_EQ(segunda.value(QStringLiteral("pc_vlcaucao")), 0.0);
    EXPECT_EQ(valor(QStringLiteral("select pc_nome from cdpac where pc_mat = :m"),
                    {{QStringLiteral("m"), segunda.value(QStringLiteral("pc_mat"))}})
                  .toString(),
              QStringLiteral("MARCIA DE OLIVEIRA"));

    // The census from the admission: both beds occupied, with the expected exit.
    QStringList ocupados, saidas;
    // Collects the census rows of beds 012 and 004: state (column 0) with stay (column 6), and
    // expected exit (column 4).
    user.onDialog[QStringLiteral("frmsituacaoacomodacao")] = [&](QDialog& d) {
        auto* l = controle<QTableWidget>(d, "lista");
        for (int r = 0; r < l->rowCount(); ++r)
            if (l->item(r, 1)->text() == QLatin1String("012") || l->item(r, 1)->text() == QLatin1String("004")) {
                ocupados << l->item(r, 0)->text() + QLatin1Char(' ') + l->item(r, 6)->text();
                saidas << l->item(r, 4)->text();
            }
        return int(QDialog::Accepted);
    };
    clica(*j, "BitBtn1");
    const QString prev = text::dateText(hoje().addDays(5));
    // In the census's own row order, the newer stay 0000012 first.
    EXPECT_EQ(ocupados, (QStringList{"Ocupado 0000012", "Ocupado 0000011"}));
    EXPECT_EQ(saidas, (QStringList{prev, prev}));

    // And the open stays, opened from the admission.
    QStringList estadas;
    user.onDialog[QStringLiteral("frmpacinternado")] = [&](QDialog& d) {
        auto& c = dynamic_cast<TFrmconsulta&>(d);
        for (int i = 0; i < c.linhas(); ++i)
            estadas << c.valor(i, QStringLiteral("pc_pront"));
        return int(QDialog::Accepted);
    };
    clica(*j, "pacinternados");
    // Opening the open stays leaves the session role as "S".
    EXPECT_EQ(sessao().papel, QStringLiteral("S"));
    // The two admitted today may share the minute.
    std::sort(estadas.begin() + 2, estadas.end());
    EXPECT_EQ(estadas, (QStringList{"0000004", "0000005", "0000011", "0000012"}));
}

// A database failure while the bed is taken is told as a failure, not as a bed taken: the bed is free.
TEST_F(Admissao, AFailureTakingTheBedIsNotAnOccupiedBed)
{
    // Every update of cdacomd raises this exception, so taking the bed fails inside the save.
    executa(QStringLiteral("create exception erro_leito 'falha de teste'"));
    executa(QStringLiteral("create trigger tr_leito for cdacomd before update as begin exception erro_leito; end"));
    // Counted before the save to prove that the failed save leaves no stay and no patient behind.
    const int estadas = conta(QStringLiteral("cdprt")), pacientes = conta(QStringLiteral("cdpac"));
    auto j = abre();
    preencheadmissao(*j, QStringLiteral("1"));
    user.messages.clear();
    clica(*j, "btgravar");
    // The message tells of a failure to save, not that the bed is taken.
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("Impossível cadastrar, tente novamente clicando no botão Gravar !")});
    EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas);
    EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes);
    // The bed is still free ("V").
    EXPECT_EQ(valor(QStringLiteral("select lt_estado from cdacomd where lt_codigo = '001'")).toString(),
              QStringLiteral("V"));
    EXPECT_EQ(texto(*j, "ed_nome"), QStringLiteral("MARCIA DE OLIVEIRA")) << "kept for another try";
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("frmemissaopront"))) << "no stay to print";

    // Once the fault is gone, the same window saves into the same bed.
    executa(QStringLiteral("drop trigger tr_leito"));
    user.messages.clear();
    clica(*j, "btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas + 1);
    EXPECT_EQ(valor(QStringLiteral("select lt_estado from cdacomd where lt_codigo = '001'")).toString(),
              QStringLiteral("O"));
    // The forms appear only once, for the save that succeeded.
    EXPECT_EQ(user.dialogsShown.count(QStringLiteral("frmemissaopront")), 1);
}

TEST_F(Admissao, CardCheckUsesTheInsurerNowInTheField)
{
    // Insurer 02 checks its cards; patient 000003's insurer 03 does not.
    executa(QStringLiteral("update cdconv set cv_calcdigito = '01' where cv_codigo = '02'"));
    auto j = abre();
    clica(*j, "btcad");
    // Insurer 02 is typed first, then patient 000003 is loaded, and loading replaces it with the
    // patient's insurer 03.
    digita(*j, "ed_conv", QStringLiteral("2"));
    controle<QLineEdit>(*j, "ed_codigo")->setText(QStringLiteral("000003"));
    controle<QLineEdit>(*j, "ed_codigo")->setFocus();
    QTest::keyClick(controle<QLineEdit>(*j, "ed_codigo"), Qt::Key_Tab);
    // If loading did not replace the insurer, the card check below would test the wrong insurer,
    // so the test stops here.
    ASSERT_EQ(texto(*j, "ed_conv"), QStringLiteral("03"));
    // Accepted unchanged and without a message, because insurer 03 does not check cards.
    digita(*j, "ed_matconv", QStringLiteral("7770001234"));
    EXPECT_EQ(texto(*j, "ed_matconv"), QStringLiteral("7770001234"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Admissao, FieldsAsWideAsTheStoredColumns)
{
    auto j = abre();
    const struct {
        const char* campo;
        int largura;
    } casos[] = {{"ed_nome", 50},   {"ed_end", 50},   {"ed_mae", 60},     {"ed_fone", 30},  {"ed_bairro", 20},
                 {"ed_cidade", 20}, {"ed_email", 40}, {"ed_matconv", 30}, {"ed_docto", 10}, {"ed_guia", 15}};
    // Each field's length limit must equal the width given for its column.
    for (const auto& c : casos)
        EXPECT_EQ(ui::lengthLimit(controle<QLineEdit>(*j, c.campo)), c.largura) << c.campo;
}

TEST_F(Admissao, AccommodationLookupNewSearchHandsBackNothing)
{
    auto j = abre();
    clica(*j, "btcad");
    // Bed 001 is typed first, so the lookup opens with 001 as its current row.
    digita(*j, "ed_acomod", QStringLiteral("1"));
    user.onDialog[QStringLiteral("Frmconsultaacomod")] = [](QDialog& d) {
        auto& c = dynamic_cast<TFrmconsulta&>(d);
        // Unfiltered, the lookup lists every accommodation.
        EXPECT_EQ(c.linhas(), 12) << "every accommodation, inactive ones too";
        EXPECT_EQ(c.atual(QStringLiteral("lt_codigo")), QStringLiteral("001"));
        testing_support::typeText(testing_support::child<ui::Edit>(c, QStringLiteral("EditNome")),
                                  QStringLiteral("apart"));
        EXPECT_GT(c.linhas(), 0);
        // A new search empties both the grid and the filter text.
        testing_support::child<QToolButton>(c, QStringLiteral("btnovapesquisa"))->click();
        EXPECT_EQ(c.linhas(), 0);
        EXPECT_TRUE(testing_support::child<ui::Edit>(c, QStringLiteral("EditNome"))->text().isEmpty());
        testing_support::child<QPushButton>(c, QStringLiteral("btsair"))->click();
        return int(QDialog::Accepted);
    };
    // A value left over from before, to prove that closing a lookup with no choice clears it.
    sessao().rettexto = QStringLiteral("X");
    clica(*j, "pesqacomd");
    // With nothing chosen, the bed field ends empty.
    EXPECT_TRUE(texto(*j, "ed_acomod").isEmpty());
    EXPECT_TRUE(sessao().rettexto.isEmpty());
}

// The card validity is not loaded with a registered patient: left empty, the admission keeps what the
// patient's row holds; typed, it is stored.
TEST_F(Admissao, ARegisteredPatientKeepsTheStoredCardValidity)
{
    // The stored validity is one year ahead and the typed one two years ahead, so the two can be
    // told apart.
    const QDate guardada = hoje().addYears(1);
    const QDate digitada = hoje().addYears(2);
    const struct {
        const char* leito;
        QDate validade;  // typed into ed_validconv; invalid leaves the field empty
        QDate fica;
    } casos[] = {{"001", QDate(), guardada}, {"004", digitada, digitada}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.leito);
        // The validity is reset before each case, so the case with nothing typed does not read the
        // date stored by another case.
        executa(QStringLiteral("update cdpac set pc_validconv = :v where pc_mat = '000003'"),
                {{QStringLiteral("v"), guardada}});
        auto j = abre(QStringLiteral("000003"));
        controle<QLineEdit>(*j, "ed_codigo")->setFocus();
        // Leaving the code loads patient 000003.
        QTest::keyClick(controle<QLineEdit>(*j, "ed_codigo"), Qt::Key_Tab);
        ASSERT_EQ(texto(*j, "ed_nome"), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
        // Only the valid date is typed, as digits without slashes.
        if (c.validade.isValid())
            digita(*j, "ed_validconv", text::dateText(c.validade).remove(QLatin1Char('/')));
        digita(*j, "ed_acomod", QString::fromLatin1(c.leito));
        digita(*j, "ed_ccusto", QStringLiteral("3"));
        user.messages.clear();
        clica(*j, "btgravar");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("select pc_validconv from cdpac where pc_mat = '000003'")).toDate(), c.fica);
        // Each case adds exactly one stay for patient 000003 in its own bed.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from cdprt where pc_mat = '000003' and pc_acomod = :a"),
                        {{QStringLiteral("a"), QString::fromLatin1(c.leito)}})
                      .toInt(),
                  1);
    }
}
