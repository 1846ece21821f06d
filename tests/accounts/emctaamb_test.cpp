// The ambulatory account papers on the demo databases: account 000101 (private, open, exams, fees with
// and without physician, stock exits with a minibar item and an entry) and 000102 (PLAMTA, paid, fee
// rows of physicians 0001, 0002, 0001).
#include "accounts/emctaamb.h"
#include "support/script.h"
#include "comum.h"
#include "foundation/princip.h"
#include "foundation/regras/funcoes.h"
#include "foundation/visualtx.h"
#include "platform/db/query.h"
#include "support/pdf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using contas_teste::referencia;
using contas_teste::semdata;
using testing_support::child;

namespace {

// A stock movement charged to account 000102 (the PLAMTA one, which has none in the demo).
void movimento(const char* item, const char* classe, const char* es, double qtde, double valor)
{
    // The row belongs to the account through mv_clifor. mv_es takes 'E' or 'S', and mv_classe is
    // the class the tests below use to tell the minibar exit from the other movements. It goes to
    // the stock database (bdqrv), not the accounts one.
    db::execute(DM().bdqrv(),
                QStringLiteral("insert into cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, "
                               "mv_dtlanc, mv_tabela, mv_usuario, mv_convcx, mv_classe, mv_codpront, mv_clifor, "
                               "mv_es) values (:it, '01', '1', '', :q, :v, date '2026-11-10', '001', 'ENF', 'C', "
                               ":cl, '', '000102', :es)"),
                {{QStringLiteral("it"), QString::fromLatin1(item)},
                 {QStringLiteral("q"), qtde},
                 {QStringLiteral("v"), valor},
                 {QStringLiteral("cl"), QString::fromLatin1(classe)},
                 {QStringLiteral("es"), QString::fromLatin1(es)}});
}

// Prints a form of an account through the window as the user does, and returns what the preview shows.
struct Previa {
    // texto is Memo1's plain text. mostrada is set only when the preview actually opened, so tests
    // check it before they compare texto.
    QString texto;
    bool mostrada = false;
};

}  // namespace

// Drives Tfrmemissaocontaambulatorial as a user would. It relies on user (dialog answers and
// collected messages), ws (the working directory) and arquivo from the base fixture.
class ContaAmbulatorialJanela : public BaseContas {
protected:
    // The form is shown so its child widgets and key handling behave as on screen. The unique_ptr
    // closes it when the caller's scope ends, so each loop case gets a fresh window.
    std::unique_ptr<Tfrmemissaocontaambulatorial> abre()
    {
        auto d = std::make_unique<Tfrmemissaocontaambulatorial>();
        d->show();
        return d;
    }
    // The preview window's text when it is shown.
    void capturaprevia(Previa& p)
    {
        // The handler keeps a reference to p, so p must stay alive until the preview opens.
        // Assigning under the same key replaces any earlier handler. Returning Accepted closes the
        // preview as if the user had confirmed it.
        user.onDialog[QStringLiteral("frmvisualizatexto")] = [&p](QDialog& d) {
            p.mostrada = true;
            p.texto = child<QPlainTextEdit>(d, QStringLiteral("Memo1"))->toPlainText();
            EXPECT_EQ(child<QLabel>(d, QStringLiteral("lb_relatorio"))->text(),
                      QStringLiteral("Emissão da Conta Ambulatorial"));
            return int(QDialog::Accepted);
        };
    }
    // previa ticks op_visualizar, which sends the paper to the preview window. matricial ticks
    // op_imp, which sends it to the port chosen in imps; with both unticked the paper goes to the
    // default printer, which these tests redirect through arquivopdf. The quantity defaults to one
    // copy.
    void imprime(Tfrmemissaocontaambulatorial& d, QRadioButton* forma, const QString& conta, bool previa,
                 bool matricial, const QString& quantidade = QStringLiteral("1"))
    {
        // The paper is chosen before the fields are filled, in the same order a user follows on
        // screen.
        forma->click();
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_qtetiq"))->setText(quantidade);
        testing_support::child<QCheckBox>(d, QStringLiteral("op_visualizar"))->setChecked(previa);
        testing_support::child<QCheckBox>(d, QStringLiteral("op_imp"))->setChecked(matricial);
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->setText(conta);
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")), Qt::LeftButton);
    }
};

TEST_F(ContaAmbulatorialJanela, MainRoadFromTheMenuToPreviewPrinterAndLabels)
{
    Tfrmprincipal principal;
    principal.show();
    // The menu action opens the form modally, so the whole session must run inside the onDialog
    // handler registered below.
    QAction* item = principal.acao(QStringLiteral("EmissaodaContaAmbulatorial1"));
    ASSERT_TRUE(item && item->isEnabled());
    Previa previa;
    capturaprevia(previa);
    const QString pdf = ws.path(QStringLiteral("conta.pdf"));
    bool aberta = false;
    // All three prints happen inside this handler because the modal form returns to the test only
    // after the handler accepts it.
    user.onDialog[QStringLiteral("frmemissaocontaambulatorial")] = [&](QDialog& j) {
        aberta = true;
        auto& d = static_cast<Tfrmemissaocontaambulatorial&>(j);
        // Opened from the menu the form starts on op_h. The directly opened form in AccountLookup
        // starts on op_g.
        EXPECT_TRUE(testing_support::child<QRadioButton>(d, QStringLiteral("op_h"))->isChecked());
        // The port list's second entry.
        EXPECT_EQ(testing_support::child<QComboBox>(d, QStringLiteral("imps"))->currentText(), QStringLiteral("LPT2"));
        // Full statement twice, into the preview.
        imprime(d, testing_support::child<QRadioButton>(d, QStringLiteral("op_A")), QStringLiteral("102"), true, true, QStringLiteral("2"));
        // After a print the account field is emptied, which is why each later imprime call types
        // the account again.
        EXPECT_TRUE(testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->text().isEmpty());
        // The same on the default printer.
        d.arquivopdf = pdf;
        imprime(d, testing_support::child<QRadioButton>(d, QStringLiteral("op_A")), QStringLiteral("101"), false, false, QStringLiteral("1"));
        // Two labels on the port.
        imprime(d, testing_support::child<QRadioButton>(d, QStringLiteral("op_g")), QStringLiteral("101"), false, true, QStringLiteral("2"));
        return int(QDialog::Accepted);
    };
    // trigger returns only after the modal form has closed, so every capture below is already
    // filled in.
    item->trigger();
    ASSERT_TRUE(aberta);
    // Any message box shown during the three prints would land in user.messages; they are joined
    // only to make a failure readable.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(previa.mostrada);
    // Two copies: each the PLAMTA physicians' sheets and the full statement.
    EXPECT_EQ(previa.texto.count(QStringLiteral("DEMONSTRATIVO DA CONTA")), 2);
    EXPECT_EQ(previa.texto.count(QStringLiteral("Conta Individual Mensal de Servicos Profissionais Prestados")), 4);
    // The preview must show exactly what was written to conta.txt, with its CRLF line ends turned
    // into LF. semdata removes the dates on both sides.
    EXPECT_EQ(semdata(previa.texto),
              semdata(QString::fromLatin1(testing_support::readFile(ws.path(QStringLiteral("conta.txt"))))
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));

    // The PDF holds the second print, the full statement of account 101 sent to the default
    // printer.
    pdftest::Pdf lido(pdf);
    QString paginas;
    for (int i = 0; i < lido.pages(); ++i)
        paginas += lido.text(i);
    EXPECT_TRUE(paginas.contains(QStringLiteral("DEMONSTRATIVO DA CONTA")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("TOTAL DA CONTA")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("BEATRIZ CARVALHO GOMES")));

    // Port LPT2 writes into lpt2.out in the workspace, so the labels can be read back as text.
    const QString etiquetas = arquivo(QStringLiteral("lpt2.out"));
    // Two labels of nine lines each make 18 line ends, as model 01 gives in LabelsByModel.
    EXPECT_EQ(etiquetas.count(QStringLiteral("\r\n")), 18);
    EXPECT_EQ(etiquetas, referencia(QStringLiteral("conta_G.txt"), etiquetas));
}

// The port box shows the list's second entry, or LPT1 when the list has fewer than two.
TEST_F(ContaAmbulatorialJanela, PortBoxShowsTheSecondEntry)
{
    // Each row gives the workstation file's text, the port the box should show and how many
    // entries it should list.
    const struct {
        const char* ini;
        const char* texto;
        int entradas;
    } casos[] = {
        {"", "LPT1", 0},
        {"[portas]\nLPT2=arquivo:lpt2.out\n", "LPT1", 1},
        {"[portas]\nLPT1=arquivo:lpt1.out\nLPT3=arquivo:lpt3.out\n", "LPT3", 2},
        {"[portas]\nLPT1=arquivo:lpt1.out\nLPT2=arquivo:lpt2.out\nLPT3=arquivo:lpt3.out\n", "LPT2", 3},
    };
    // estacao.ini is rewritten before each window opens, so each case's form reads the list from
    // that case's file.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini);
        ws.writeFile(QStringLiteral("estacao.ini"), QByteArray(c.ini));
        auto d = abre();
        auto* imps = testing_support::child<QComboBox>(*d, QStringLiteral("imps"));
        // The choice goes by position, not by name. With three ports it is the second; with LPT1
        // and LPT3 it is LPT3; with a lone LPT2, or no entries at all, it is the LPT1 text even
        // though the list has no LPT1 entry.
        EXPECT_EQ(imps->count(), c.entradas);
        EXPECT_EQ(imps->currentText(), QString::fromLatin1(c.texto));
    }
}

TEST_F(ContaAmbulatorialJanela, AccountLookup)
{
    auto d = abre();
    EXPECT_TRUE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_g"))->isChecked());
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->setText(QStringLiteral("101"));
    // ed_prontpacExit is called directly in place of leaving the field. It pads 101 to six digits
    // and shows the patient's name padded to 30 columns.
    d->ed_prontpacExit();
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("000101"));
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_nome"))->text(), QStringLiteral("BEATRIZ CARVALHO GOMES        "));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->setText(QStringLiteral("999"));
    d->ed_prontpacExit();
    // For an unknown account the name label shows the message and the field is cleared, so a later
    // print cannot use the bad number.
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_nome"))->text(), QStringLiteral("Conta não existe"));
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text().isEmpty());
    // These five papers must be disabled at this point; the object name in the failure message
    // says which one is not.
    for (auto* r : {testing_support::child<QRadioButton>(*d, QStringLiteral("op_L")), testing_support::child<QRadioButton>(*d, QStringLiteral("RadioButton2")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_N")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_O")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_P"))})
        EXPECT_FALSE(r->isEnabled()) << r->objectName().toStdString();
}

TEST_F(ContaAmbulatorialJanela, NumericFieldsTakeDigitsAndBackspace)
{
    auto d = abre();
    // ed_qtetiq is emptied first so the typed "x3" is the field's whole content.
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtetiq"))->clear();
    // Keys arrive one by one through the field's key handling. Letters and the minus sign are
    // dropped, leaving "12", while Backspace still edits.
    QTest::keyClicks(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac")), QStringLiteral("1a2-"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("12"));
    QTest::keyClick(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac")), Qt::Key_Backspace);
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("1"));
    QTest::keyClicks(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtetiq")), QStringLiteral("x3"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtetiq"))->text(), QStringLiteral("3"));
}

// An empty quantity stops the print before anything is written or shown. The only trace is the
// conversion message, and no conta.txt exists afterwards.
TEST_F(ContaAmbulatorialJanela, EmptyQuantityIsRefusedBeforeAnyOutput)
{
    auto d = abre();
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_A")), QStringLiteral("101"), true, true, QString());
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_EQ(user.messages[0], QStringLiteral("'' is not a valid integer value"));
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("conta.txt"))));
    EXPECT_TRUE(user.dialogsShown.isEmpty());
}

TEST_F(ContaAmbulatorialJanela, PreviewTextsMatchTheirReferences)
{
    // Each row names the paper's radio button, the account and the reference text expected from
    // it.
    const struct {
        const char* forma;
        const char* conta;
        const char* arquivo;
    } casos[] = {
        {"op_S", "101", "conta_C_101.txt"}, {"op_S", "102", "conta_C_102.txt"}, {"op_m", "101", "conta_M_101.txt"},
        {"op_m", "102", "conta_M_102.txt"}, {"op_R", "101", "conta_R_101.txt"}, {"op_e", "102", "conta_E_102.txt"},
        {"op_f", "102", "conta_F_102.txt"}, {"op_e", "101", "vazio.txt"},
    };
    for (const auto& c : casos) {
        auto d = abre();
        Previa p;
        capturaprevia(p);
        // The preview is on, so the paper is first written to conta.txt and then shown; the
        // captured dialog must have opened.
        imprime(*d, child<QRadioButton>(*d, QString::fromLatin1(c.forma)), QString::fromLatin1(c.conta), true, true);
        // semdata removes the dates, so the references do not depend on the day the test runs.
        const QString texto = semdata(arquivo(QStringLiteral("conta.txt")));
        EXPECT_TRUE(p.mostrada) << c.forma << " " << c.conta;
        EXPECT_EQ(texto, referencia(QString::fromLatin1(c.arquivo), texto)) << c.forma << " " << c.conta;
    }
}

TEST_F(ContaAmbulatorialJanela, PortPapersMatchTheirBytes)
{
    const struct {
        const char* forma;
        const char* arquivo;
    } casos[] = {{"op_h", "conta_H_101.txt"}, {"op_J", "conta_J_101.txt"}};
    for (const auto& c : casos) {
        // The file is removed so that output from the previous case cannot satisfy this case's
        // comparison.
        QFile::remove(ws.path(QStringLiteral("lpt2.out")));
        auto d = abre();
        // setEditText chooses the port by typed text, whatever the list holds.
        testing_support::child<QComboBox>(*d, QStringLiteral("imps"))->setEditText(QStringLiteral("LPT2"));
        // The port papers ignore the preview.
        imprime(*d, child<QRadioButton>(*d, QString::fromLatin1(c.forma)), QStringLiteral("101"), true, false);
        const QString texto = semdata(arquivo(QStringLiteral("lpt2.out")));
        EXPECT_EQ(texto, referencia(QString::fromLatin1(c.arquivo), texto)) << c.forma;
    }
    // Even with the preview ticked, the port papers open no dialog and leave no conta.txt.
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("conta.txt"))));
}

// Fifty exams run past the page's usual length: the statement looks at the page only after their
// sub-total, so the first page holds every exam line and the sub-total, and the next one begins with
// the header and the fees.
TEST_F(ContaAmbulatorialJanela, ConsultationsRunOnToTheirSubTotal)
{
    // Each of the 50 rows gets its own registro (21000 to 21049). Each is one exam 0007 of 10,00
    // on account 000101, printed as ELETROCARDIOGRAMA.
    for (int i = 0; i < 50; ++i)
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_conv, mex_qtde, "
                                   "mex_valor, mex_cdatend) values (:r, '000009', '0007', '01', 1, 10, '000101')"),
                    {{QStringLiteral("r"), 21000 + i}});
    QFile::remove(ws.path(QStringLiteral("lpt2.out")));
    auto d = abre();
    // With the preview off and the port ticked, the statement goes straight to lpt2.out, so its
    // page breaks can be read.
    imprime(*d, child<QRadioButton>(*d, QStringLiteral("op_S")), QStringLiteral("101"), false, true);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Form feed (12) ends each page, so splitting on it gives the pages.
    const QStringList paginas = arquivo(QStringLiteral("lpt2.out")).split(QChar(12));
    ASSERT_GE(paginas.size(), 2);
    EXPECT_EQ(paginas[0].count(QStringLiteral("DEMONSTRATIVO DA CONTA")), 1);
    EXPECT_EQ(paginas[0].count(QStringLiteral("ELETROCARDIOGRAMA")), 50);
    // 50 x 10,00 plus the demo's 2,02 of exams gives 502,02.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("SUB-TOTAL:       502,02")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("TAXAS E SERVICOS AMBULATORIAIS")));
    const qsizetype cabecalho = paginas[1].indexOf(QStringLiteral("DEMONSTRATIVO DA CONTA"));
    EXPECT_GE(cabecalho, 0);
    // The second page must open with the header and only then carry the fees.
    EXPECT_GT(paginas[1].indexOf(QStringLiteral("TAXAS E SERVICOS AMBULATORIAIS")), cabecalho);
}

TEST_F(ContaAmbulatorialJanela, RefusingPortKeepsTheTextInTheSpoolFile)
{
    // LPT1 is the only port and points to a device that cannot be opened, so the statement's
    // output falls back to LPT1.txt.
    ws.writeFile(QStringLiteral("estacao.ini"), "[portas]\nLPT1=dispositivo:/nonexistent/lp0\n");
    auto d = abre();
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_S")), QStringLiteral("101"), false, true);
    ASSERT_FALSE(user.messages.isEmpty());
    // The one message must name both the port and the file that kept the text.
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("LPT1"))) << user.messages[0].toStdString();
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("LPT1.txt"))) << user.messages[0].toStdString();
    const QString guardado = arquivo(QStringLiteral("LPT1.txt"));
    EXPECT_TRUE(guardado.contains(QStringLiteral("DEMONSTRATIVO DA CONTA")));
    EXPECT_TRUE(guardado.contains(QStringLiteral("TOTAL DA CONTA")));
    // The account field is cleared even though the port refused the print.
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text().isEmpty());
    // Labels first ask the port.
    user.messages.clear();
    // Labels test the port before writing anything. They stop with a single message and leave no
    // spool file of their own.
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_g")), QStringLiteral("101"), false, true);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_EQ(user.messages[0],
              QStringLiteral("Não foi possível a Impressão,\nverifique a impressora e tente novamente !"));
}

// A charge whose service code has no catalogue row keeps its line (with no name) and counts in its
// sub-total and in "TOTAL DA CONTA"; three charges of 1,5 x 3,33 print 5,00 each and add to 15,00.
TEST_F(ContaAmbulatorialJanela, EveryChargeCountsAndEachTotalAddsTheFiguresAboveIt)
{
    // Adds a fee row to account 000101 in the accounts database, charged to the patient with user
    // REC.
    const auto taxa = [](const char* serv, double qtde, double valor) {
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_serv, mv_conv, mv_data, mv_qtde, "
                                   "mv_valor, mv_cobconv, mv_usuario) values ('000101', '000009', :s, '01', "
                                   "date '2026-11-10', :q, :v, 'C', 'REC')"),
                    {{QStringLiteral("s"), QString::fromLatin1(serv)},
                     {QStringLiteral("q"), qtde},
                     {QStringLiteral("v"), valor}});
    };
    // X999 must have no catalogue row; otherwise the blank-name line below would not test a
    // missing service.
    ASSERT_TRUE(
        db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdserv where sv_codigo = 'X999'")).toInt() == 0);
    taxa("X999", 1, 7);
    for (int i = 0; i < 3; ++i)
        taxa("0001", 1.5, 3.33);
    auto d = abre();
    Previa p;
    capturaprevia(p);
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_S")), QStringLiteral("101"), true, true);
    ASSERT_TRUE(p.mostrada);
    // The lines are split on CRLF. The form feed and two other control bytes are stripped so the
    // fragments below match the printed columns.
    QStringList linhas = arquivo(QStringLiteral("conta.txt")).split(QStringLiteral("\r\n"));
    for (QString& l : linhas)
        l.remove(QRegularExpression(QStringLiteral("[\\x0c\\x0f\\x12]")));
    // Counts the lines that contain the fragment anywhere.
    const auto com = [&](const QString& trecho) { return linhas.filter(trecho).size(); };
    // The charge without a service: blank classification and name, its quantity, value and total.
    EXPECT_EQ(com(espacos(15) + QLatin1Char(' ') + espacos(27) + espacos(33) +
                  QStringLiteral(" 01         7,00         7,00 REC")),
              1);
    // 1,5 x 3,33 = 4,995, which rounds half up to 5,00 on each of the three lines.
    EXPECT_EQ(com(QStringLiteral(" 1,50         3,33         5,00 REC")), 3);
    // Fees 0,15 + 5,35 + 7,00 + 3 x 5,00; the other sections as the demo has them.
    EXPECT_EQ(com(QStringLiteral("SUB-TOTAL:        27,50")), 1);
    EXPECT_EQ(com(QStringLiteral("Tot.das Consultas/exames:         2,02 Tot.das Taxas/Servicos..:        27,50")), 1);
    // 2,02 + 27,50 + 15,52 = 45,04, and adding the physician's 80,00 gives 125,04.
    EXPECT_EQ(com(QStringLiteral("total sem parte Medica..:        45,04 TOTAL DA CONTA..........:       125,04")), 1);
}

// The PLAMTA invoice bills every stock movement of the account but the minibar's, entries included:
// a 4,00 entry counts and a 7,00 minibar exit does not.
TEST_F(ContaAmbulatorialJanela, PlamtaInvoiceBillsTheEntryButNotTheMinibar)
{
    // The entry is 8 x 0,50 = 4,00. The minibar exit is 1 x 7,00 and must stay off the invoice.
    movimento("000006", "00002", "E", 8, 0.5);
    movimento("000004", "00009", "S", 1, 7);
    const QString pdf = ws.path(QStringLiteral("fatura.pdf"));
    auto d = abre();
    d->arquivopdf = pdf;
    // op_f with both boxes unticked goes to the default printer, which arquivopdf turns into
    // fatura.pdf.
    imprime(*d, child<QRadioButton>(*d, QStringLiteral("op_f")), QStringLiteral("102"), false, false);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    pdftest::Pdf lido(pdf);
    QString texto;
    for (int i = 0; i < lido.pages(); ++i)
        texto += lido.text(i) + QLatin1Char('\n');
    // simplified folds the newlines and column padding into single spaces, so the fragments can be
    // written with one space between fields.
    texto = texto.simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Medicamentos (Faturados com formulario anexo): => 4,00 ")))
        << texto.toStdString();
    // The hospital row 2 x 10 and the 4,00; the professionals stay out.
    EXPECT_TRUE(texto.contains(QStringLiteral("4,00 T O T A L => 24,00 "))) << texto.toStdString();
}

// The back of the insurer's guide lists every stock movement of the account, the minibar exit and the
// entry too, and its sums count them; the clinic's statement of the same account lists neither.
TEST_F(ContaAmbulatorialJanela, GuideBackListsEveryStockMovementTheStatementOnlyItsExits)
{
    movimento("000006", "00002", "E", 8, 0.5);
    movimento("000004", "00009", "S", 1, 7);
    auto d = abre();
    testing_support::child<QComboBox>(*d, QStringLiteral("imps"))->setEditText(QStringLiteral("LPT2"));
    // With both boxes unticked the guide back still goes to the port set in imps, LPT2, as the
    // other port papers do.
    imprime(*d, child<QRadioButton>(*d, QStringLiteral("op_J")), QStringLiteral("102"), false, false);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QStringList verso = arquivo(QStringLiteral("lpt2.out")).split(QStringLiteral("\r\n"));
    // 47 blanks, then the items' sum: 4,00 + 7,00 = 11,00, in a field 11 wide.
    const QString itens = espacos(47) + QStringLiteral("      11,00");
    const auto linha = [&](const QString& inicio) {
        const QStringList l = verso.filter(inicio);
        return l.isEmpty() ? QString() : l.first();
    };
    // The entry is listed with quantity 08, unit 0,50 and 4,00, even though it is not an exit.
    EXPECT_TRUE(linha(QStringLiteral("LUVA DE PROCEDIMENTO")).endsWith(QStringLiteral("         08       0,50       4,00")))
        << verso.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(linha(QStringLiteral("SORO FISIOLOGICO")).endsWith(QStringLiteral("         01       7,00       7,00")))
        << verso.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(verso.filter(itens).size(), 1) << verso.join(QLatin1Char('|')).toStdString();
    // The account's fees and the physicians' 50,00 + 20,00 + 30,00 + 20,00 with the items: 131,00 in the
    // last line.
    EXPECT_TRUE(verso.filter(QStringLiteral("     131,00")).size() == 1) << verso.join(QLatin1Char('|')).toStdString();

    Previa p;
    capturaprevia(p);
    // The same window prints the clinic statement of account 102, which must leave both movements
    // out.
    imprime(*d, child<QRadioButton>(*d, QStringLiteral("op_S")), QStringLiteral("102"), true, true);
    ASSERT_TRUE(p.mostrada);
    EXPECT_FALSE(p.texto.contains(QStringLiteral("MEDICAMENTOS E MATERIAIS")));
    EXPECT_FALSE(p.texto.contains(QStringLiteral("LUVA DE PROCEDIMENTO")));
    EXPECT_FALSE(p.texto.contains(QStringLiteral("SORO FISIOLOGICO")));
    // With both movements excluded, the material total prints 0,00 rather than vanishing.
    EXPECT_TRUE(p.texto.contains(QStringLiteral("Tot.Medicamento/Material:         0,00")));
}
