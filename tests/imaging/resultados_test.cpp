// Written results: the emission window on the demo requisition 004521 (laboratory, text and ultrasound
// results), the screen file and the printer road read back from a PDF, and the page layouts' rules.
#include "foundation/janelas.h"
#include "foundation/visualiz.h"
#include "imaging/registro.h"
#include "imaging/resultados/emissaolaudo1.h"
#include "imaging/resultados/laudoescrito.h"
#include "laudofixture.h"
#include "platform/print/document.h"
#include "platform/print/textport.h"
#include "support/pdf.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using testing_support::child;

// The demo requisition as the window shows it once loaded, padded to six digits. Tests type "4521"
// and expect this value back, and impresso uses it to query cdmvmex.
const QString kRequisicao = QStringLiteral("004521");

// Each test opens the emission window through abre, drives it, and then checks what the window
// left in the session, in the scripted user's record and in the database.
class Resultados : public laudoteste::Base {
protected:
    // Base::SetUp must run before the windows are registered, so that executajanela can find
    // "Tfrmemissaolaudo1" by name. The two session parameters set here are only defaults: tests
    // change prm15 before calling abre.
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasimagem();
        // prm15 picks the result layout. "01" is the layout the printer tests count pages and
        // marks for, "05" is the one the stamp test uses, and "07" is refused as a code with no
        // layout.
        sessao().prm15 = QStringLiteral("01");
        sessao().prm38 = QStringLiteral("courier new");
    }

    // Opens the window; `prepara` fills it before it shows, `passo` drives it once shown.
    void abre(const std::function<void(QDialog&)>& prepara, const std::function<void(QDialog&)>& passo)
    {
        // The handler is kept in user and runs when the window is shown. It captures passo by
        // reference, so it must only fire during this abre call; the next abre replaces it. It
        // returns d.result(), so a window that closed itself reports Accepted.
        user.onDialog[QStringLiteral("Tfrmemissaolaudo1")] = [&](QDialog& d) {
            if (passo)
                passo(d);
            return d.result();
        };
        // ASSERT_TRUE in a void helper returns only from abre, not from the test, so a failed open
        // lets the test go on. prepara runs before the window shows: filling ED_PAC there makes
        // the window load and print at once.
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmemissaolaudo1"), prepara).has_value());
    }
    static void digita(QDialog& d, const QString& numero)
    {
        // Typing goes through the focused field, so its digit filter applies. Moving focus to
        // ed_qtde then makes the window pad the number and fill the grids; without it the grids
        // stay empty.
        auto* ed = child<QLineEdit>(d, QStringLiteral("ED_PAC"));
        ed->setFocus();
        testing_support::typeText(ed, numero);
        child<QLineEdit>(d, QStringLiteral("ed_qtde"))->setFocus();  // leaves the field
    }
    static QString celula(QDialog& d, const char* grade, int linha, int coluna)
    {
        // A missing item gives an empty string, so a test can check for an empty grid by reading
        // row 0, column 0.
        const QTableWidgetItem* it = child<QTableWidget>(d, QString::fromLatin1(grade))->item(linha, coluna);
        return it ? it->text() : QString();
    }
    QString impresso(const char* exame)
    {
        // Reads one exam's mex_impresso flag on the demo requisition, bound through :r and :e. The
        // tests expect "S" after a printer run and "N" after a screen run or a failed mark.
        return testing_support::firstRow(DM().bdqhm(),
                                         QStringLiteral("select mex_impresso from cdmvmex where mex_requisicao = :r "
                                                        "and mex_exame = :e"),
                                         {{QStringLiteral("r"), kRequisicao},
                                          {QStringLiteral("e"), QString::fromLatin1(exame)}})
            .value(QStringLiteral("mex_impresso"))
            .toString();
    }
    // Decodes the screen file so assertions work on plain text; the decoded text still carries the
    // "\r\n" line ends.
    static QString texto(const QString& arquivo) { return print::fromTextFile(testing_support::readFile(arquivo)); }

    // Records the names of dialogs shown and the messages raised, and answers dialogs by name
    // through onDialog.
    testing_support::ScriptedUser user;
};

// Prefilling ED_PAC makes the window print to the screen and close Accepted on its own. passo then
// sees the padded number and a hidden window, and takes the file name from arqtexto to compare
// with the session's arqrelatorio.
TEST_F(Resultados, OpenedWithARequisitionPrintsItToTheScreenAndCloses)
{
    QString arquivo;
    abre([](QDialog& d) { definetexto(d, QStringLiteral("ED_PAC"), QStringLiteral("4521")); },
         [&](QDialog& d) {
             EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ED_PAC"))->text(), kRequisicao);
             EXPECT_FALSE(d.isVisible());
             EXPECT_EQ(d.result(), int(QDialog::Accepted));
             arquivo = static_cast<Tfrmemissaolaudo1&>(d).arqtexto;
         });
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("frmvisualiza")));
    EXPECT_EQ(sessao().arqrelatorio, arquivo);
    EXPECT_TRUE(QFileInfo(arquivo).isAbsolute());
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QDir::current().absolutePath());
    const QString t = texto(arquivo);
    EXPECT_TRUE(t.contains(QStringLiteral("Paciente: 000001 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Exame...: GLICEMIA DE JEJUM\r\n")));
    // Worked line: "Glicose", then 30 dots, then the value with its unit, the range in brackets,
    // and the reference note with nothing between them.
    EXPECT_TRUE(t.contains(QStringLiteral("Glicose") + QString(30, QLatin1Char('.')) +
                           QStringLiteral(":  95mg/dl     [70 a 99]Normal: 70 a 99 mg/dl")));
    EXPECT_TRUE(t.contains(QStringLiteral("Exame: RAIO X DE TORAX PA E PERFIL")));
    // The screen never marks an exam printed.
    EXPECT_EQ(impresso("0004"), QStringLiteral("N"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Resultados, TheViewerShowsTheStampLinesWhole)
{
    sessao().prm15 = QStringLiteral("05");
    QStringList linhas;
    // This replaces the default answer for the viewer so its lines can be captured. Layout "05"
    // puts 178 spaces before the stamp text, and the viewer must keep them.
    user.onDialog[QStringLiteral("frmvisualiza")] = [&](QDialog& d) {
        linhas = static_cast<Tfrmvisualiza&>(d).linhas;
        return int(QDialog::Accepted);
    };
    abre([](QDialog& d) { definetexto(d, QStringLiteral("ED_PAC"), QStringLiteral("4521")); }, {});
    EXPECT_TRUE(linhas.contains(QString(178, QLatin1Char(' ')) + QStringLiteral("CRM-SP 123456")))
        << linhas.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Resultados, TheScreenFileGoesToAFolderAndNeverUnderTheDesksLabel)
{
    // A date range and an empty periodo both fall back to the current directory, and a folder path
    // puts the file in that folder. The folder case runs twice, so two prints there within one
    // second must still get distinct names.
    const QString pasta = ws.path(QStringLiteral("telas"));
    QDir().mkpath(pasta);
    const struct {
        QString periodo;
        QString esperada;
    } casos[] = {{QStringLiteral("01/12/2026 a 10/12/2026"), QDir::current().absolutePath()},
                 {QString(), QDir::current().absolutePath()},
                 {pasta, pasta},
                 {pasta, pasta}};
    QStringList nomes;
    for (const auto& c : casos) {
        sessao().periodo = c.periodo;
        abre([](QDialog& d) { definetexto(d, QStringLiteral("ED_PAC"), QStringLiteral("4521")); }, {});
        EXPECT_EQ(QFileInfo(sessao().arqrelatorio).absolutePath(), c.esperada) << c.periodo.toStdString();
        EXPECT_TRUE(QFile::exists(sessao().arqrelatorio));
        nomes << sessao().arqrelatorio;
    }
    // Printed within the same second, each print has a file of its own.
    nomes.removeDuplicates();
    // Four runs, so four distinct names, with none reused.
    EXPECT_EQ(nomes.size(), 4);
}

TEST_F(Resultados, AnUnknownNumberEmptiesTheFieldAndTheWindowWaits)
{
    // 999 matches no requisition. The window clears the field, stays visible and shows no rows,
    // and no viewer opens.
    abre([](QDialog& d) { definetexto(d, QStringLiteral("ED_PAC"), QStringLiteral("999")); },
         [&](QDialog& d) {
             EXPECT_TRUE(child<QLineEdit>(d, QStringLiteral("ED_PAC"))->text().isEmpty());
             EXPECT_TRUE(d.isVisible());
             EXPECT_TRUE(celula(d, "lista", 0, 0).isEmpty());
         });
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("Tfrmemissaolaudo1")});
}

TEST_F(Resultados, TheRequisitionTakesDigitsOnlyAndLoadingAgainReplacesTheRows)
{
    // The letter in "4x5" is dropped, and pasting "5-2 1" keeps only its digits, giving 4521.
    // Leaving the field pads it and fills both grids. Entering and leaving again reloads; row 4
    // being empty shows the four exam rows were replaced, not appended.
    abre({}, [&](QDialog& d) {
        auto* ed = child<QLineEdit>(d, QStringLiteral("ED_PAC"));
        ed->setFocus();
        testing_support::typeText(ed, QStringLiteral("4x5"));
        EXPECT_EQ(ed->text(), QStringLiteral("45"));
        QTest::keyClick(ed, Qt::Key_Backspace);
        EXPECT_EQ(ed->text(), QStringLiteral("4"));
        testing_support::pasteText(ed, QStringLiteral("5-2 1"));
        EXPECT_EQ(ed->text(), QStringLiteral("4521"));
        child<QLineEdit>(d, QStringLiteral("ed_qtde"))->setFocus();
        EXPECT_EQ(ed->text(), kRequisicao);
        EXPECT_EQ(celula(d, "lista", 0, 0), QStringLiteral("0003"));
        EXPECT_EQ(celula(d, "lista", 3, 1), QStringLiteral("ULTRASSONOGRAFIA DE ABDOMEN TOTAL"));
        EXPECT_EQ(celula(d, "lista_laudos", 0, 3), QStringLiteral("ANA SOUZA"));
        ed->setFocus();
        child<QLineEdit>(d, QStringLiteral("ed_qtde"))->setFocus();
        EXPECT_TRUE(celula(d, "lista", 4, 0).isEmpty());
        // Picking and unpicking by double click.
        auto* lista = child<QTableWidget>(d, QStringLiteral("lista"));
        auto duploclique = [lista](int linha) {
            const QRect r = lista->visualRect(lista->model()->index(linha, 1));
            // Qt's item views take the press of a double click as a click first.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        };
        auto* escolhido = child<QLineEdit>(d, QStringLiteral("ed_exmselecionado"));
        // Row 2 picks exam 0005 and fills ed_exame. Double-clicking row 0 then leaves no exam
        // chosen. Row 6 holds no exam, and the window answers with the select-exam message.
        duploclique(2);
        EXPECT_EQ(escolhido->text(), QStringLiteral("0005"));
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ed_exame"))->text(),
                  QStringLiteral("RAIO X DE TORAX PA E PERFIL"));
        duploclique(0);
        EXPECT_TRUE(escolhido->text().isEmpty());
        duploclique(6);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o Exame !")});
        // Enter in the requisition goes to the print button.
        ed->setFocus();
        QTest::keyClick(ed, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(d, QStringLiteral("btimprimir")));
    });
}

// The printer road into a PDF: the pages, bold text, and the printed marks of the exams with results.
TEST_F(Resultados, ThePrinterDrawsThePagesAndMarksTheExamsPrinted)
{
    // The printer output is read back from this file through arquivopdf.
    const QString pdf = ws.path(QStringLiteral("laudo.pdf"));
    abre({}, [&](QDialog& d) {
        static_cast<Tfrmemissaolaudo1&>(d).arquivopdf = pdf;
        digita(d, QStringLiteral("4521"));
        // op_impr picks the printer road before the print button is clicked.
        child<QRadioButton>(d, QStringLiteral("op_impr"))->setChecked(true);
        child<QPushButton>(d, QStringLiteral("btimprimir"))->click();
        EXPECT_FALSE(d.isVisible());
    });
    pdftest::Pdf doc(pdf);
    // Blood count, glucose and the X-ray text share the first page; the ultrasound heading (layout 01
    // prints no ultrasound text) the second.
    ASSERT_EQ(doc.pages(), 2);
    EXPECT_TRUE(doc.text(1).contains(QStringLiteral("ULTRASSONOGRAFIA")));
    QString todo;
    for (int i = 0; i < doc.pages(); ++i)
        todo += doc.text(i);
    EXPECT_TRUE(todo.contains(QStringLiteral("Glicose")));
    EXPECT_TRUE(todo.contains(QStringLiteral("Conclusao: exame normal.")));
    // The text must reach the page without its "#" form.
    EXPECT_FALSE(todo.contains(QStringLiteral("#Conclusao")));
    // Poppler's font list is searched for a Bold name, which shows that bold text reached the PDF.
    std::unique_ptr<Poppler::Document> p(Poppler::Document::load(pdf));
    bool negrito = false;
    for (const Poppler::FontInfo& f : p->fonts())
        negrito = negrito || f.name().contains(QStringLiteral("Bold"));
    EXPECT_TRUE(negrito);
    EXPECT_EQ(impresso("0003"), QStringLiteral("S"));
    EXPECT_EQ(impresso("0004"), QStringLiteral("S"));
    EXPECT_EQ(impresso("0005"), QStringLiteral("S"));
    EXPECT_EQ(impresso("0006"), QStringLiteral("N"));  // no ultrasound block in layout 01
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Resultados, AMarkThatFailsLeavesPrintingGoing)
{
    // The exception and a before-update trigger on cdmvmex make every mark fail. Pages must still
    // come out, 0004 stays "N", and the operator sees no message.
    db::execute(DM().bdqhm(), QStringLiteral("create exception resmarca 'marca recusada'"));
    db::execute(DM().bdqhm(), QStringLiteral("create trigger resmarca_bu for cdmvmex before update as begin "
                                             "exception resmarca; end"));
    const QString pdf = ws.path(QStringLiteral("laudo.pdf"));
    abre({}, [&](QDialog& d) {
        static_cast<Tfrmemissaolaudo1&>(d).arquivopdf = pdf;
        digita(d, QStringLiteral("4521"));
        child<QRadioButton>(d, QStringLiteral("op_impr"))->setChecked(true);
        child<QPushButton>(d, QStringLiteral("btimprimir"))->click();
    });
    pdftest::Pdf doc(pdf);
    ASSERT_EQ(doc.pages(), 2);
    EXPECT_TRUE(doc.text(1).contains(QStringLiteral("ULTRASSONOGRAFIA")));
    EXPECT_EQ(impresso("0004"), QStringLiteral("N"));
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(Resultados, ALayoutCodeWithoutLayoutPrintsNothing)
{
    // "07" has no layout. The click leaves the window open, raises one message naming the layout
    // code, and opens no viewer.
    sessao().prm15 = QStringLiteral("07");
    abre({}, [&](QDialog& d) {
        digita(d, QStringLiteral("4521"));
        child<QPushButton>(d, QStringLiteral("btimprimir"))->click();
        EXPECT_TRUE(d.isVisible());
    });
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.first().contains(QStringLiteral("Código do Modelo para Laudos")));
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("frmvisualiza")));
}

TEST_F(Resultados, ARequisitionWithoutResultsIsRefused)
{
    // Deleting the result rows leaves the requisition with nothing to emit, so its grid stays
    // empty and the only message is the refusal.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdlaudos where ld_requisicao = '004521'"));
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdultra where us_requisicao = '004521'"));
    abre({}, [&](QDialog& d) {
        digita(d, QStringLiteral("4521"));
        child<QPushButton>(d, QStringLiteral("btimprimir"))->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(celula(d, "lista", 0, 0).isEmpty());
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Este Paciente não tem exames com laudo !")});
}

TEST_F(Resultados, AWorkstationWithoutPrinterGetsTheMessageAndNoPage)
{
    // Printing must fail here, so the test is skipped where a printer exists.
    if (print::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    for (const char* modelo : {"01", "06", "12"}) {
        // Messages are cleared each round, so every layout must raise exactly the one message and
        // leave exam 0004 unmarked.
        user.messages.clear();
        sessao().prm15 = QString::fromLatin1(modelo);
        abre({}, [&](QDialog& d) {
            digita(d, QStringLiteral("4521"));
            child<QRadioButton>(d, QStringLiteral("op_impr"))->setChecked(true);
            child<QPushButton>(d, QStringLiteral("btimprimir"))->click();
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(user.messages, QStringList{QStringLiteral(
                                     "Não foi possível a Impressão,\nverifique a impressora e tente novamente !")})
            << modelo;
        EXPECT_EQ(impresso("0004"), QStringLiteral("N"));
    }
}

}  // namespace
