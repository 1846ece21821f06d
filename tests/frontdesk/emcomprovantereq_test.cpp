// The requisition receipt window as reception uses it: opened after a requisition's save and from
// "Emissão Comp. F3", its text port and label, its report read back from PDF, its consultation guide.
#include "frontdesk/emcomprovantereq.h"
#include "balcao.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/relatorio.h"
#include "frontdesk/cdreq.h"
#include "platform/print/report.h"
#include "platform/print/textport.h"
#include "requisicoesteste.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

// The tests live in the rules' namespace, so their names need no qualifier.
namespace comprovantereq {

using namespace recepcao_teste;

namespace {

// Fixture for the receipt window's tests. After the base setup it calls each module's window
// registration function and writes a station file that maps ports LPT1 and LPT2 to the files
// lpt1.txt and lpt2.txt in the workspace. What the window sends to a text port can then be read
// back with porta, and its reports can be read back as PDF through pdf.
class JanelaComprovante : public ComprovanteReq {
protected:
    void SetUp() override
    {
        // The base setup runs before anything here, so the registrations and the station file are
        // added on top of it.
        ComprovanteReq::SetUp();
        registrajanelasfundacao();
        registrajanelaspacientes();
        registrajanelasatendimento();
        registrajanelascontas();
        registrajanelasrecepcao();
        // The ports listed here become the items of the window's printer combo, in this order, so
        // LPT1 is item 0. Tests that need other entries rewrite this same file.
        ws.writeFile(QStringLiteral("estacao.ini"), "[portas]\nLPT1=arquivo:lpt1.txt\nLPT2=arquivo:lpt2.txt\n");
    }
    QByteArray porta(const char* arquivo) const
    {
        QFile f(ws.path(QString::fromLatin1(arquivo)));
        // A port that received nothing has no file, and this returns an empty array. Count checks
        // then yield 0 instead of failing to open.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The report drawn as the window prints it, into a PDF.
    pdftest::Pdf pdf(const Roteiro& r, const char* nome)
    {
        const QString arquivo = ws.path(QString::fromLatin1(nome));
        // Printing is routed to the PDF file before the report is built, so the Pdf read on return
        // sees this report's pages.
        testing_support::printToFile(user, arquivo);
        sessao().orientacao = QStringLiteral("R");
        print::Report rel;
        // The lambda holds r by reference. That is enough because rel is local and is gone when
        // this function returns.
        rel.onPrint = [&r](print::Canvas& c) { desenharoteiro(c, r); };
        configurarelatorioa4(rel);
        return pdftest::Pdf(arquivo);
    }
};

template <typename T>
T* c(QDialog& j, const char* nome)
{
    // Looks up a child widget by its object name, given as Latin-1. In
    // PrintedPagesFollowCopiesSheetFormsAndTheLaboratory the loop variable c hides this helper,
    // and that test never calls it.
    return child<T>(j, QString::fromLatin1(nome));
}

}  // namespace

TEST_F(JanelaComprovante, OpenedWithARequisitionItPrintsTextLabelAndReport)
{
    // Creates a requisition with three exams. The window later loads it by number 700001, the
    // number the default requisition gets.
    cria(itens(3));
    sessao().prm47 = QStringLiteral("xx");
    const QString arquivo = ws.path(QStringLiteral("comprovante.pdf"));
    testing_support::printToFile(user, arquivo);
    // Runs when the window with this object name is executed. All the interaction happens inside,
    // and returning Rejected closes the window.
    user.onDialog[QStringLiteral("frmemissaocomprovanterequisicao")] = [&](QDialog& j) {
        j.show();
        QApplication::setActiveWindow(&j);
        EXPECT_EQ(c<QLineEdit>(j, "ed_nome")->text(), QStringLiteral("PEDRO HENRIQUE ALVES"));
        auto* lista = c<QListWidget>(j, "lista");
        EXPECT_EQ(lista->count(), 3);
        // "Caixa" opens the cashier's receipt entry with nothing filled in.
        QString caixa = QStringLiteral("não aberto");
        // The text starts as a sentinel. A value still equal to "não aberto" means the cashier
        // window never opened, while an empty string means it opened with a blank requisition
        // field.
        user.onDialog[QStringLiteral("frmcadmovtocaixareceb")] = [&](QDialog& k) {
            caixa = c<QLineEdit>(k, "ed_req")->text();
            return 0;
        };
        c<QPushButton>(j, "btgravar")->click();
        EXPECT_EQ(caixa, QString());
        // The text receipt on the second configured port, one copy.
        auto* imps = c<QComboBox>(j, "imps");
        EXPECT_EQ(imps->itemText(0), QStringLiteral("LPT1"));
        // LPT2 is chosen and op_usb is cleared, so this text receipt goes to lpt2.txt rather than
        // to the PDF printer.
        imps->setCurrentText(QStringLiteral("LPT2"));
        c<QCheckBox>(j, "op_usb")->setChecked(false);
        c<QLineEdit>(j, "ed_qtde")->setText(QStringLiteral("1"));
        c<QPushButton>(j, "btimprimir")->click();
        // The label names the list's first exam, whichever is selected; twice.
        lista->setCurrentRow(2);
        c<QRadioButton>(j, "op_etiq")->setChecked(true);
        c<QPushButton>(j, "btimprimir")->click();
        // The report: two receipts, then the cytology form, though one copy of text was asked before.
        c<QRadioButton>(j, "op_tudo")->setChecked(true);
        c<QCheckBox>(j, "op_usb")->setChecked(true);
        c<QCheckBox>(j, "op_cito")->setChecked(true);
        c<QLineEdit>(j, "ed_qtde")->setText(QStringLiteral("2"));
        c<QPushButton>(j, "btimprimir")->click();
        return int(QDialog::Rejected);
    };
    // The number is typed into ED_PAC before the handler above runs, so the window opens already
    // loaded.
    executajanela(QStringLiteral("Tfrmemissaocomprovanterequisicao"),
                  [](QDialog& j) { definetexto(j, QStringLiteral("ED_PAC"), QStringLiteral("700001")); });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

    const QString texto = print::fromTextFile(porta("lpt2.txt"));
    // The text receipt starts with character 18 and CRLF, then the clinic name padded to 55
    // columns, then the requisition number.
    EXPECT_TRUE(texto.startsWith(QChar(18) + QStringLiteral("\r\n") + pad(QStringLiteral("CLINICA SAO LUCAS"), 55) +
                                 QStringLiteral("     Requisicao: 700001\r\n")));
    // The number appears once, which shows that only the single copy asked for was printed on the
    // port.
    EXPECT_EQ(texto.count(QStringLiteral("Requisicao: 700001")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n      TOTAL A PAGAR:          1,01\r\n")));
    const QByteArray etiqueta = porta("lpt1.txt");
    // Each label carries one '\x0f', so two labels give two.
    EXPECT_EQ(etiqueta.count('\x0f'), 2);
    EXPECT_EQ(etiqueta.count("T001 EXAME T001\r\n"), 2);
    EXPECT_EQ(etiqueta.count("T003"), 0);

    pdftest::Pdf p(arquivo);
    QString tudo;
    for (int i = 0; i < p.pages(); ++i)
        tudo += p.text(i);
    EXPECT_EQ(tudo.count(QString::fromUtf8("Requisição: 700001")), 2);
    EXPECT_EQ(tudo.count(QString::fromUtf8("REQUISIÇÃO DE EXAME CITOLOGICO")), 1);
    // Two receipts list it, and the form names the chosen exam.
    EXPECT_EQ(tudo.count(QStringLiteral("EXAME T003")), 3);
}

// "Qtde Vias" below 2 makes the one receipt the whole report; the forms name the first exam line, or
// the last after the standard receipt, whatever exam is chosen in the list; the receipt's age is the
// complete age's first two characters.
TEST_F(JanelaComprovante, OneCopyIsTheWholeReportAndTheFormsNameTheFirstOrTheLastExam)
{
    cria(itens(3));
    // Each case gives the print option, the copies typed, the form check box and the chosen list
    // row, then the expected counts. For example, op_tudo with "2" and op_cito gives 2 receipts
    // and 1 form, and T003 appears 3 times: in both receipts and on the form, though row 1 is
    // chosen. With "1", there is a single receipt naming each exam once.
    const struct {
        const char* opcao;
        const char* vias;
        const char* forma;
        int escolhido;
        int recibos, fichas, formularios;
        int t001, t002, t003;  // how often each exam is named
    } casos[] = {
        {"op_tudo", "1", "op_cito", 1, 1, 0, 0, 1, 1, 1},
        {"op_tudo", "0", "op_histo", 1, 1, 0, 0, 1, 1, 1},
        {"op_tudo", "2", "op_cito", 1, 2, 0, 1, 2, 2, 3},
        {"op_sem", "2", "op_colpo", 1, 0, 0, 1, 1, 0, 0},
        {"op_f", "1", "op_histo", 2, 0, 1, 1, 1, 0, 0},
    };
    // SCOPED_TRACE shows n before the increment, so traces are 0-based while the file names
    // vias1.pdf… are 1-based.
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(n);
        const QString arquivo = ws.path(QStringLiteral("vias%1.pdf").arg(++n));
        testing_support::printToFile(user, arquivo);
        user.onDialog[QStringLiteral("frmemissaocomprovanterequisicao")] = [&](QDialog& j) {
            j.show();
            QApplication::setActiveWindow(&j);
            // A click toggles the check box. The expected counts assume it starts unchecked in the
            // window this call opens.
            QTest::mouseClick(c<QRadioButton>(j, caso.opcao), Qt::LeftButton);
            QTest::mouseClick(c<QCheckBox>(j, caso.forma), Qt::LeftButton);
            c<QListWidget>(j, "lista")->setCurrentRow(caso.escolhido);
            auto* qtde = c<QLineEdit>(j, "ed_qtde");
            // Clearing first makes the typed digits replace the field's value rather than being
            // appended to it.
            qtde->clear();
            QTest::keyClicks(qtde, QString::fromLatin1(caso.vias));
            QTest::mouseClick(c<QPushButton>(j, "btimprimir"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        executajanela(QStringLiteral("Tfrmemissaocomprovanterequisicao"),
                      [](QDialog& j) { definetexto(j, QStringLiteral("ED_PAC"), QStringLiteral("700001")); });
        const pdftest::Pdf p(arquivo);
        QString t;
        for (int i = 0; i < p.pages(); ++i)
            t += p.text(i) + QLatin1Char('\n');
        EXPECT_EQ(t.count(QString::fromUtf8("** Comprovante da Requisição **")), caso.recibos);
        EXPECT_EQ(t.count(QStringLiteral("FICHA DE ATENDIMENTO")), caso.fichas);
        EXPECT_EQ(t.count(QString::fromUtf8("REQUISIÇÃO DE EXAME")), caso.formularios);
        EXPECT_EQ(t.count(QStringLiteral("EXAME T001")), caso.t001);
        EXPECT_EQ(t.count(QStringLiteral("EXAME T002")), caso.t002);
        EXPECT_EQ(t.count(QStringLiteral("EXAME T003")), caso.t003);
        // The emission reads the server's clock, which gives the main window's date.
        const QString idade = idadecompleta(sessao().datasis, QDate(2024, 5, 21)).left(2) + QLatin1Char('a');
        // Each receipt carries this phone and birth line once, so its count follows the number of
        // receipts.
        EXPECT_EQ(t.count(QStringLiteral("Fone: 3232-0000 Nasc: 21/05/2024 ") + idade), caso.recibos) << t.toStdString();
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(JanelaComprovante, ASavedRequisitionOpensItsReceiptWithTheNewNumber)
{
    executa(
        QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_classif, ex_labtexto) "
                       "values ('3647', 'HEMOGRAMA TESTE', 'HMG', 'U')"));
    sessao().prm39.clear();
    QString numero, nome;
    QStringList exames;
    // Records what the receipt window shows when the save opens it: the number, the name and each
    // exam line.
    user.onDialog[QStringLiteral("frmemissaocomprovanterequisicao")] = [&](QDialog& j) {
        j.show();
        numero = c<QLineEdit>(j, "ED_PAC")->text();
        nome = c<QLineEdit>(j, "ed_nome")->text();
        auto* lista = c<QListWidget>(j, "lista");
        for (int i = 0; i < lista->count(); ++i)
            exames << lista->item(i)->text();
        return int(QDialog::Rejected);
    };
    Tfrmcadrequisicao w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Types into a field in place and then presses Tab, so the field's exit handling runs as it
    // does for a user.
    const auto sai = [&w](const char* campo, const QString& texto) {
        auto* e = c<QLineEdit>(w, campo);
        testing_support::typeInPlace(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    // btcad starts a new record before the fields are filled in.
    c<QPushButton>(w, "btcad")->click();
    sai("ed_nome", QStringLiteral("JOANA XAVIER"));
    sai("ed_dtnas", QStringLiteral("10051980"));
    sai("ed_sexo", QStringLiteral("F"));
    sai("ed_end", QStringLiteral("RUA B, 20"));
    sai("ed_medico", QStringLiteral("1"));
    sai("ed_conv", QStringLiteral("3"));
    sai("ed_exame", QStringLiteral("3647"));
    c<QPushButton>(w, "confexame")->click();
    c<QPushButton>(w, "btgravar")->click();
    // The saved requisition's number, read after the save. The receipt window shows it padded to
    // six digits with leading zeros.
    const QString gravada = c<QLabel>(w, "lb_codprt")->text();
    ASSERT_FALSE(gravada.isEmpty());
    EXPECT_EQ(numero, zerosesquerda(gravada, 6));
    EXPECT_EQ(nome, QStringLiteral("JOANA XAVIER"));
    EXPECT_EQ(exames, QStringList{QStringLiteral("3647 HEMOGRAMA TESTE")});
}

TEST_F(JanelaComprovante, NumberLoadsOrIsReportedAndTheKeysEditIt)
{
    cria(itens(2));
    Tfrmemissaocomprovanterequisicao j;
    j.show();
    QApplication::setActiveWindow(&j);
    auto* pac = c<QLineEdit>(j, "ED_PAC");
    // Digits only; Backspace edits.
    pac->setFocus();
    // Only digits are kept, so "7a0x00" becomes "7000". Backspace leaves "700", and "01" makes it
    // "70001", a number that does not exist.
    QTest::keyClicks(pac, QStringLiteral("7a0x00"));
    QTest::keyClick(pac, Qt::Key_Backspace);
    QTest::keyClicks(pac, QStringLiteral("01"));
    EXPECT_EQ(pac->text(), QStringLiteral("70001"));
    // An unknown number puts the message into the name field and clears the number.
    j.ED_PACExit();
    EXPECT_EQ(c<QLineEdit>(j, "ed_nome")->text(), QString::fromUtf8("Requisição não existe"));
    EXPECT_TRUE(pac->text().isEmpty());
    // With nothing loaded, printing gives message 0. Messages accumulate in order, so indexes 1
    // and 2 below belong to the later steps.
    j.btimprimirClick();
    EXPECT_EQ(user.messages.value(0), QString::fromUtf8("Este Paciente não tem exame/Consulta !"));

    pac->setText(QStringLiteral("700001"));
    j.ED_PACExit();
    EXPECT_EQ(c<QListWidget>(j, "lista")->count(), 2);
    // An empty number of copies stops the printing with its message.
    c<QLineEdit>(j, "ed_qtde")->clear();
    j.btimprimirClick();
    // The message for an empty copies field is the same text inteiroinvalido gives for an empty
    // string.
    EXPECT_EQ(user.messages.value(1), inteiroinvalido(QString()));
    // No consultation line: no guide.
    j.BitBtn2Click();
    EXPECT_EQ(user.messages.value(2), QString::fromUtf8("Requisição sem consulta !"));
}

TEST_F(JanelaComprovante, ConsultationGuideGetsTheConsultationLinesRegister)
{
    cria(itens(1));
    // Adds a movement line with register 812345 to requisition 700001. Its register is what the
    // guide is expected to receive.
    executa(QStringLiteral(
                "insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_medico, mex_conv, mex_exame, "
                "mex_valor, mex_qtde, mex_requisicao) values (812345, '000003', :d, '0001', 'T1', '0002', 100, "
                "1, '700001')"),
            {{QStringLiteral("d"), QDate(2031, 5, 19)}});
    // The guide's stand-in, forgotten at the end.
    registrajanela(QStringLiteral("Tfrmrelguiaconsulta"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("frmrelguiaconsulta"));
        return j;
    });
    // A scope guard. unique_ptr calls its deleter only for a non-null pointer, and this never is
    // null, so the registration is always removed, even when an ASSERT ends the test early.
    const std::unique_ptr<void, void (*)(void*)> esquece(this, [](void*) {
        desregistrajanela(QStringLiteral("Tfrmrelguiaconsulta"));
    });
    QString codigo, texto;
    user.onDialog[QStringLiteral("frmrelguiaconsulta")] = [&](QDialog&) {
        // The guide window gets its input through the session. The receipt window must set
        // retcodigo and rettexto before opening it.
        codigo = sessao().retcodigo;
        texto = sessao().rettexto;
        return int(QDialog::Rejected);
    };
    Tfrmemissaocomprovanterequisicao j;
    // Here ED_PACExit is not called. The number is set before show, and the button is checked only
    // after it.
    c<QLineEdit>(j, "ED_PAC")->setText(QStringLiteral("700001"));
    j.show();
    ASSERT_TRUE(c<QPushButton>(j, "BitBtn2")->isEnabled());
    c<QPushButton>(j, "BitBtn2")->click();
    EXPECT_EQ(codigo, QStringLiteral("812345"));
    EXPECT_EQ(texto, QStringLiteral("REQ"));
}

TEST_F(JanelaComprovante, TheRequisitionWindowOpensItFromItsButtonNotWithF3)
{
    int aberta = 0;
    user.onDialog[QStringLiteral("frmemissaocomprovanterequisicao")] = [&](QDialog& j) {
        ++aberta;
        // Opened from the requisition window, the receipt window starts with no number.
        EXPECT_TRUE(c<QLineEdit>(j, "ED_PAC")->text().isEmpty());
        return int(QDialog::Rejected);
    };
    Tfrmcadrequisicao w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(c<QPushButton>(w, "bt3")->isEnabled());
    c<QPushButton>(w, "bt3")->click();
    // F3 must not open a second window, so the count stays at 1.
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(aberta, 1);
}

TEST_F(JanelaComprovante, ChecklistsRightColumnStandsAt11CmAndNothingCrossesIt)
{
    const Requisicao r = cria(itens(1));
    Opcoes o;
    o.hoje = emissao;
    // With the receipt off, only the chosen form is drawn.
    o.comprovante = false;
    // Pairs each form's drawing function with its checklist and a PDF file name.
    const struct {
        void (*forma)(Roteiro&, const Requisicao&, const Opcoes&, const QVariantMap&);
        const std::vector<LinhaLista>& (*lista)();
        const char* nome;
    } formas[] = {{citologia, listacitologia, "citologia.pdf"}, {colposcopia, listacolposcopia, "colposcopia.pdf"}};
    for (const auto& f : formas) {
        SCOPED_TRACE(f.nome);
        Roteiro rt;
        f.forma(rt, r, o, r.linhas.first());
        const pdftest::Pdf p = pdf(rt, f.nome);
        // The checklist's first left text marks where the list starts on page 0.
        const QString primeira = QString::fromUtf8(f.lista().front().esquerda);
        // A right text that the PDF's search finds as printed (no double blanks).
        QString direita;
        for (const LinhaLista& x : f.lista())
            if (direita.isEmpty() && !QString::fromUtf8(x.direita).trimmed().isEmpty() &&
                !QString::fromUtf8(x.direita).contains(QStringLiteral("  ")))
                direita = QString::fromUtf8(x.direita);
        const auto topo = p.find(0, primeira);
        ASSERT_TRUE(topo);
        const auto col = p.find(0, direita);
        ASSERT_TRUE(col);
        // Positions from find are compared with values divided by kPointsPerCm, so they are in
        // centimetres. The right column must start at kColunaDireita within 0.1 cm.
        EXPECT_NEAR(col->left(), kColunaDireita, 0.1);
        int palavras = 0;
        for (int i = 0; i < p.pages(); ++i) {
            const double largura = p.size(i).width();
            for (const auto& w : p.page(i)->textList()) {
                const QRectF b = w->boundingBox();
                const double esq = b.left() / pdftest::kPointsPerCm, dir = b.right() / pdftest::kPointsPerCm;
                // Words above the checklist's first line on page 0 belong to the header and are
                // not checked.
                if (i == 0 && b.top() / pdftest::kPointsPerCm < topo->top() - 0.01)
                    continue;
                ++palavras;
                // A word that starts left of the column (with 0.1 cm of tolerance) must not end
                // past the column's start.
                EXPECT_FALSE(esq < kColunaDireita - 0.1 && dir > kColunaDireita) << w->text().toStdString();
                EXPECT_LT(dir, largura) << w->text().toStdString();
            }
        }
        // More than 200 words ensures the checks ran over the drawn list, not over a nearly empty
        // page.
        EXPECT_GT(palavras, 200);
    }
}

TEST_F(JanelaComprovante, DuvPagesOverflowUnderTheContinuationHeader)
{
    Nova n = itens(31);
    // Items 20 to 30, eleven of the 31, move to post 002. Page 0 holds only the first post, and
    // the second post starts on a later page.
    for (int i = 20; i < 31; ++i)
        n.itens[i].posto = QStringLiteral("002");
    n.numero = QStringLiteral("000042");
    const Requisicao dois = cria(n);
    Opcoes o;
    o.hoje = emissao;
    o.duv = QStringLiteral("DUV");
    sessao().emprazao = QStringLiteral("DUV CLINICA");
    const pdftest::Pdf p = pdf(relatorio(dois, o), "duv.pdf");
    ASSERT_GE(p.pages(), 2);
    EXPECT_TRUE(p.text(0).contains(QStringLiteral("POSTO CENTRAL")));
    EXPECT_FALSE(p.text(0).contains(QStringLiteral("POSTO VALINHOS")));
    QString resto;
    for (int i = 1; i < p.pages(); ++i)
        resto += p.text(i);
    EXPECT_TRUE(resto.contains(QStringLiteral("POSTO VALINHOS")));
    // Two cashier receipts in all, matching the two posts.
    EXPECT_EQ((p.text(0) + resto).count(QStringLiteral("COMPROVANTE DO CAIXA")), 2);

    // 31 exams at one post: the receipt runs past the page and goes on under the continuation header.
    Nova um = itens(31);
    um.numero = QStringLiteral("000043");
    const pdftest::Pdf q = pdf(relatorio(cria(um), o), "duv31.pdf");
    // 31 exams at one post fill exactly two pages. The second page carries the continuation header
    // with the emission date.
    ASSERT_EQ(q.pages(), 2);
    EXPECT_TRUE(q.text(1).simplified().contains(QString::fromUtf8("Emissão: 19/05/2031")));
    EXPECT_TRUE(q.text(1).contains(QStringLiteral("Total:")));
    // Each cashier line shows its value in both halves.
    EXPECT_EQ((q.text(0) + q.text(1)).count(QStringLiteral("0,34")), 62);
}

}  // namespace comprovantereq

namespace comprovantereq {

TEST_F(JanelaComprovante, PrintedPagesFollowCopiesSheetFormsAndTheLaboratory)
{
    const Requisicao r = cria(itens(2));
    Opcoes o;
    o.hoje = emissao;
    o.hora = QStringLiteral("14:05");
    o.grenovix = QStringLiteral("GRENOVIX");
    o.laboratorio = {QStringLiteral("LAB GX"), QStringLiteral("GRENOVIX PATOLOGIA LTDA"), QStringLiteral("RUA X 1"),
                     QStringLiteral("CAMPINAS SP 3333")};
    // Each case sets the company name, the copies and the four form flags, then gives the expected
    // counts. One copy gives a single receipt and drops the sheet and the forms, even with ficha
    // set. Both GRENOVIX names expect the forecast page and CLINICA SAO LUCAS does not. Citology,
    // colposcopy and histopathology together give 3 forms.
    const struct {
        const char* razao;
        int vias;
        bool ficha, cito, colpo, histo;
        int recibos, fichas, formularios;
        bool previsao;
    } casos[] = {
        {"CLINICA SAO LUCAS", 2, true, true, false, false, 2, 1, 1, false},
        {"CLINICA SAO LUCAS", 2, false, false, true, true, 2, 0, 2, false},
        // One copy asked: the receipt ends the report, no sheet and no form after it.
        {"CLINICA SAO LUCAS", 1, true, false, true, true, 1, 0, 0, false},
        {"GRENOVIX", 2, false, false, false, true, 0, 0, 1, true},
        {"GRENOVIX CAMPINAS", 2, false, true, true, true, 2, 0, 3, true},
        {"GRENOVIX CAMPINAS", 1, false, true, true, true, 1, 0, 0, true},
    };
    int n = 0;
    for (const auto& c : casos) {
        sessao().emprazao = QString::fromLatin1(c.razao);
        o.vias = c.vias;
        o.ficha = c.ficha;
        o.citologia = c.cito;
        o.colposcopia = c.colpo;
        o.histopatologia = c.histo;
        const pdftest::Pdf p = pdf(relatorio(r, o), QStringLiteral("r%1.pdf").arg(++n).toLatin1().constData());
        QString t;
        for (int i = 0; i < p.pages(); ++i)
            t += p.text(i) + QLatin1Char('\f');
        // Unlike the other tests, the trace here is taken after the increment, so it matches the
        // r1.pdf… file numbers.
        SCOPED_TRACE(n);
        EXPECT_EQ(t.count(QString::fromUtf8("** Comprovante da Requisição **")), c.recibos);
        EXPECT_EQ(t.count(QStringLiteral("FICHA DE ATENDIMENTO")), c.fichas);
        EXPECT_EQ(t.count(QString::fromUtf8("REQUISIÇÃO DE EXAME")), c.formularios);
        // "Usuario: REC" is printed once per attendance sheet, so its count equals the sheet
        // count.
        EXPECT_EQ(t.count(QStringLiteral("Usuario: REC")), c.fichas);
        EXPECT_EQ(t.contains(QString::fromUtf8("PREVISÃO DE RESULTADO DE EXAME")), c.previsao);
        if (c.previsao) {
            // The forecast page stands alone on the first page; the forms follow on the next.
            EXPECT_FALSE(p.text(0).contains(QString::fromUtf8("REQUISIÇÃO DE EXAME")));
            EXPECT_TRUE(p.text(0).contains(QStringLiteral("LAB GX")));
            if (c.formularios)
                EXPECT_TRUE(p.text(1).contains(QString::fromUtf8("REQUISIÇÃO DE EXAME")));
        }
        if (c.fichas)
            EXPECT_TRUE(t.simplified().contains(QStringLiteral("Dt.Nasc: 21/05/2024 6 anos")));
    }
}

}  // namespace comprovantereq

namespace comprovantereq {

TEST_F(JanelaComprovante, CitologiaGeralAloneFollowsTheForecastOnItsPage)
{
    // Rewrites the fixture's station file. Only LPT1 is kept, and a clients section names the
    // laboratory.
    ws.writeFile(QStringLiteral("estacao.ini"),
                 "[portas]\nLPT1=arquivo:lpt1.txt\n[clientes]\ngrenovix=GRENOVIX\ngrenovix_sigla=LAB GX\n");
    sessao().emprazao = QStringLiteral("GRENOVIX");
    cria(itens(1));
    const QString forma = QString::fromUtf8("REQUISIÇÃO DE EXAME");
    // Each case lists the check boxes to click. With op_histo2 alone, the form sits under the
    // forecast on page 0. op_histo, alone or with op_histo2, gives one form on a later page.
    // op_cito with op_histo2 gives two forms. No marks gives no form.
    const struct {
        std::vector<const char*> marcas;
        bool mesmapagina;  // the first form under the forecast, on its page
        int formularios;
    } casos[] = {{{"op_histo2"}, true, 1},
                 {{"op_histo"}, false, 1},
                 {{"op_histo", "op_histo2"}, false, 1},
                 {{"op_cito", "op_histo2"}, false, 2},
                 {{}, true, 0}};
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(n);
        const QString arquivo = ws.path(QStringLiteral("gx%1.pdf").arg(++n));
        testing_support::printToFile(user, arquivo);
        user.onDialog[QStringLiteral("frmemissaocomprovanterequisicao")] = [&](QDialog& j) {
            j.show();
            QApplication::setActiveWindow(&j);
            for (const char* m : caso.marcas)
                QTest::mouseClick(c<QCheckBox>(j, m), Qt::LeftButton);
            QTest::mouseClick(c<QPushButton>(j, "btimprimir"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        executajanela(QStringLiteral("Tfrmemissaocomprovanterequisicao"),
                      [](QDialog& j) { definetexto(j, QStringLiteral("ED_PAC"), QStringLiteral("700001")); });
        const pdftest::Pdf p(arquivo);
        ASSERT_GE(p.pages(), 1);
        EXPECT_TRUE(p.text(0).contains(QString::fromUtf8("PREVISÃO DE RESULTADO DE EXAME")));
        QString tudo;
        for (int i = 0; i < p.pages(); ++i)
            tudo += p.text(i);
        EXPECT_EQ(tudo.count(forma), caso.formularios);
        // HISTOPATOLOGICO appears at most once, even when both histopathology marks are clicked.
        EXPECT_LE(tudo.count(QStringLiteral("HISTOPATOLOGICO")), 1);
        // Where the form lands is checked only when a form is printed.
        if (caso.formularios > 0)
            EXPECT_EQ(p.text(0).contains(forma), caso.mesmapagina);
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(JanelaComprovante, ReceiptLeavesALineBeforeTheObservationAndTheRequestToSwitchOffPhones)
{
    const struct {
        const char* conv;
        const char* obs;
    } casos[] = {{"T1", "JEJUM 8H"}, {"T2", "JEJUM 8H"}, {"T1", ""}, {"T2", ""}};
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(n);
        Nova nova = itens(2, QString::fromLatin1(caso.conv));
        // The numbers are 700101 to 700104, one per case, so every case creates its own
        // requisition.
        nova.numero = QStringLiteral("70010%1").arg(++n);
        nova.obs = QString::fromLatin1(caso.obs);
        cria(nova);
        const QString arquivo = ws.path(QStringLiteral("obs%1.pdf").arg(n));
        testing_support::printToFile(user, arquivo);
        user.onDialog[QStringLiteral("frmemissaocomprovanterequisicao")] = [&](QDialog& j) {
            j.show();
            QApplication::setActiveWindow(&j);
            QTest::mouseClick(c<QPushButton>(j, "btimprimir"), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        executajanela(QStringLiteral("Tfrmemissaocomprovanterequisicao"),
                      [&](QDialog& j) { definetexto(j, QStringLiteral("ED_PAC"), nova.numero); });
        // Two copies on the page: the first copy's lines are the first found.
        const pdftest::Pdf p(arquivo);
        // Returns the top of the first match on page 0. A missing text records a failure and gives
        // 0.
        const auto topo = [&p](const QString& t) {
            const auto r = p.find(0, t);
            EXPECT_TRUE(r) << t.toStdString();
            return r ? r->top() : 0.0;
        };
        // The nearest line above `y` among the fillers and the total.
        const auto acima = [&p](double y) {
            double m = 0;
            for (const QString& t : {QStringLiteral("**"), QStringLiteral("TOTAL A PAGAR")})
                for (const QRectF& r : p.findAll(0, t))
                    if (r.top() < y - 0.01 && r.top() > m)
                        m = r.top();
            return m;
        };
        const double por = topo(QStringLiteral("Por gentileza"));
        // The gap between "Por gentileza" and the "** Exames so" line below it is taken as the
        // height of one line.
        const double linha = topo(QStringLiteral("** Exames so")) - por;
        // Guards the spacing checks below against a zero or inverted line height.
        ASSERT_GT(linha, 0.2);
        // A non-empty observation must be followed by its own line.
        if (*caso.obs) {
            const double obs = topo(QStringLiteral("Obs: JEJUM 8H"));
            // A gap of two line heights means exactly one empty line.
            EXPECT_NEAR(obs - acima(obs), 2 * linha, 0.05) << "one empty line before \"Obs:\"";
            EXPECT_NEAR(por - obs, 2 * linha, 0.05) << "one empty line before \"Por gentileza\"";
        } else {
            EXPECT_NEAR(por - acima(por), 2 * linha, 0.05) << "one empty line before \"Por gentileza\"";
        }
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

}  // namespace comprovantereq
