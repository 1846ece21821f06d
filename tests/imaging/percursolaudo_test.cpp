// The road of an image report: a template written in the registry, chosen in "Laudo do Exame" for a
// stored record, edited and saved in the editor, then printed by the editor (layout 03) and in
// layout 01; the menu items that open these windows.
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "laudofixture.h"
#include "platform/print/preview.h"
#include "support/pdf.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

using testing_support::child;

// Fixture for the report path. The base set-up runs first, then registrajanelasimagem; after that,
// the windows these tests name by class are expected to be found, as the second test checks.
class Percurso : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasimagem();
    }
};

TEST_F(Percurso, TemplateChosenEditedSavedAndPrinted)
{
    // The record that step 2 reports on must be in the database before any window opens.
    gravaexame({1, 2, 3}, {1, 3});
    // 1. The registry: a new template, then its text in the editor.
    user.onDialog[QStringLiteral("Tfrmeditor")] = [](QDialog& d) {
        // Answers the editor opened from the registry. The text is typed after what the editor
        // already holds, saved with SaveButton, and the dialog is reported as accepted.
        auto* t = child<QTextEdit>(d, QStringLiteral("Editor"));
        t->moveCursor(QTextCursor::End);
        testing_support::typeText(t, QStringLiteral("Esôfago: normal. Estômago: normal."));
        child<QAction>(d, QStringLiteral("SaveButton"))->trigger();
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("Tfrmcadmodelolaudovideo")] = [](QDialog& d) {
        child<QLineEdit>(d, QStringLiteral("ed_nome"))->setText(QStringLiteral("EDA PADRAO"));
        child<QLineEdit>(d, QStringLiteral("ed_exame"))->setText(QStringLiteral("0010"));
        // btgravar comes before bteditar, so the template row exists when the editor opens. The
        // Tfrmeditor handler above answers that editor.
        child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        child<QPushButton>(d, QStringLiteral("bteditar"))->click();
        return int(QDialog::Accepted);
    };
    executajanela(QStringLiteral("Tfrmcadmodelolaudovideo"));
    // The window chooses the template's code, not the test, so the code is read back by name. Step
    // 2 needs it to pick the template in the lookup combo.
    const QString codigo =
        db::scalar(DM().bdqhm(), QStringLiteral("select md_codigo from cdmodelovideo where md_nome = 'EDA PADRAO'"))
            .toString();
    // ASSERT rather than EXPECT: with no code, the query below and the combo search in step 2
    // would test nothing.
    ASSERT_FALSE(codigo.isEmpty());
    // After the editor saves, md_tem of the template is expected to be 'S'.
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select md_tem from cdmodelovideo where md_codigo = :c"),
                         {{QStringLiteral("c"), codigo}})
                  .toString(),
              QStringLiteral("S"));

    // 2. "Laudo do Exame" for the stored record: the template, completed and saved; then printed.
    sessao().reqlaudo = laudoteste::kReq;
    sessao().exlaudo = laudoteste::kExm;
    sessao().retcodigo = QStringLiteral("CTA");  // left by a consultation editor: must not matter
    const QString pdf03 = ws.path(QStringLiteral("laudo03.pdf"));
    // The handler is replaced for step 2. The editor must open holding the template text; then the
    // conclusion is appended, the text is saved, and PrintButton starts the layout 03 print.
    user.onDialog[QStringLiteral("Tfrmeditor")] = [&](QDialog& d) {
        auto* t = child<QTextEdit>(d, QStringLiteral("Editor"));
        EXPECT_TRUE(t->toPlainText().contains(QStringLiteral("Esôfago: normal.")));
        t->moveCursor(QTextCursor::End);
        testing_support::typeText(t, QStringLiteral("\nConclusão: exame normal."));
        child<QAction>(d, QStringLiteral("SaveButton"))->trigger();
        child<QAction>(d, QStringLiteral("PrintButton"))->trigger();
        return int(QDialog::Accepted);
    };
    // The layout 03 window runs its own modal loop, so the print preview it opens reaches the
    // printPreview handler below.
    user.onDialog[QStringLiteral("Tfrmimpressaolaudovideo03")] = [](QDialog& d) { return d.exec(); };
    user.onDialog[QStringLiteral("printPreview")] = [&](QDialog& d) {
        // Saving the preview to a file lets the printed text be read back from the PDF.
        child<print::PreviewWidget>(d, QStringLiteral("previewWidget"))->savePdf(pdf03);
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("Tfrmlaudoexamevideo")] = [&](QDialog& d) {
        auto* cb = child<QComboBox>(d, QStringLiteral("DBLookupComboBox1"));
        const int i = cb->findData(codigo);
        // EXPECT_GT(i, 0) fails both when the code is absent (findData gives -1) and when it
        // matches the first entry.
        EXPECT_GT(i, 0);
        cb->setCurrentIndex(i);
        child<QPushButton>(d, QStringLiteral("btlaudo"))->click();
        return int(QDialog::Accepted);
    };
    executajanela(QStringLiteral("Tfrmlaudoexamevideo"));
    // No message box is expected on this path. On failure, the collected messages are printed
    // joined by '|'.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // Only page 0 is read, so every phrase checked below must appear on the first page.
    const QString t03 = pdftest::Pdf(pdf03).text(0);
    EXPECT_TRUE(t03.contains(QStringLiteral("Esôfago: normal. Estômago: normal.")));
    EXPECT_TRUE(t03.contains(QStringLiteral("Conclusão: exame normal.")));
    EXPECT_TRUE(t03.contains(QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA")));

    // 3. Layout 01 of the same report, with its pictures.
    auto j = criajanela(QStringLiteral("Tfrmimpressaolaudovideo01"));
    ASSERT_TRUE(j);
    // The layout 01 window is created directly, not opened from the editor, so it gets the
    // requisition and exam through its fields.
    definetexto(*j, QStringLiteral("ed_req"), laudoteste::kReq);
    definetexto(*j, QStringLiteral("ed_exm"), laudoteste::kExm);
    const QString pdf01 = ws.path(QStringLiteral("laudo01.pdf"));
    bool ok = false;
    // exportapdf is called by name through the meta-object system, so it must stay an invokable
    // method or slot returning bool. ok stays false if the call cannot be made.
    QMetaObject::invokeMethod(j.get(), "exportapdf", Q_RETURN_ARG(bool, ok), Q_ARG(QString, pdf01));
    ASSERT_TRUE(ok);
    const QString t01 = pdftest::Pdf(pdf01).text(0);
    EXPECT_TRUE(t01.contains(QStringLiteral("Conclusão: exame normal.")));
    // Layout 01 must show the requisition number with its date and time line on its first page.
    EXPECT_TRUE(t01.contains(QStringLiteral("000001 em 12/03/2014 às 09:40")));
}

TEST_F(Percurso, MenuWindowsAreRegistered)
{
    // Each class name is checked on its own, and streaming classe names the missing one in the
    // failure.
    for (const char* classe : {"Tfrmcadmodelolaudovideo", "TFrmconsultamodelovideo", "Tfrmlaudoexamevideo",
                               "Tfrmeditor", "Tfrmeditorreceita", "Tfrmimpressaolaudovideo01",
                               "Tfrmimpressaolaudovideo03", "Tfrmimpressaolaudovideous", "Tfrmimpressaolaudokeltaweb"})
        EXPECT_TRUE(janeladisponivel(QString::fromLatin1(classe))) << classe;
}

}  // namespace
