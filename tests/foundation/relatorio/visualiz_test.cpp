// The two text-report viewers, opened headless as their callers open them.
#include "foundation/visualiz.h"
#include "fixture.h"
#include "foundation/visualtx.h"
#include "platform/print/preview.h"
#include "platform/print/textdevice.h"
#include "support/pdf.h"
#include "support/script.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using pdftest::Pdf;

namespace {

// What the viewer showed while open; aberto stays false when the viewer never opened its dialog.
struct Visto {
    bool aberto = false;
    QString titulo;
    int paginas = 0;
    QStringList linhas;
};

// Creates the viewer on `arquivo` as the printing windows do, and notes what it showed.
Visto visualiza(testing_support::ScriptedUser& user, const QString& arquivo)
{
    Visto v;
    user.onDialog[QStringLiteral("frmvisualiza")] = [&v](QDialog& d) {
        // Throws std::bad_cast if the dialog shown is not the viewer, which fails the test.
        auto& frm = dynamic_cast<Tfrmvisualiza&>(d);
        v.aberto = true;
        v.titulo = d.windowTitle();
        v.paginas = testing_support::child<print::PreviewWidget>(frm, QStringLiteral("previewWidget"))->pageCount();
        // linhas is read straight off the viewer, so later tests can render exactly what it kept.
        v.linhas = frm.linhas;
        testing_support::child<QAction>(d, QStringLiteral("close"))->trigger();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    };
    // The viewer takes its file from the session, not from an argument, so it is set before
    // construction.
    sessao().arqrelatorio = arquivo;
    {
        // Construction alone loads the file and opens the dialog; the block destroys the viewer
        // before v is returned.
        Tfrmvisualiza frm;
    }
    return v;
}

Pdf renderiza(const QStringList& linhas, const QString& arquivo)
{
    print::Report r;
    // The report is built from the lines by a static function, without a viewer window, and
    // exported to PDF.
    Tfrmvisualiza::montarelatorio(r, linhas);
    EXPECT_TRUE(print::toPdf(r, arquivo));
    return Pdf(arquivo);
}

using relatorioVisualiza = RelatorioTest;

TEST_F(relatorioVisualiza, PreviewsTheTextFileKeeping134Characters)
{
    // The viewer keeps 134 characters: 130 'x' plus "ABCD", so "ABCDE" must be absent from the
    // PDF.
    const QByteArray longa = QByteArray(130, 'x') + "ABCDEFGHIJ";  // 140 characters
    // CRLF endings, an empty line, and a single-byte accented character that the first line must
    // read back as in "Histórico".
    write(path(QStringLiteral("hist.txt")),
          "CLINICA  *** Hist\xF3rico ***  Emissao: 05/03/2024\r\n" + longa + "\r\n\r\nD A T A    Hora");
    testing_support::ScriptedUser user;
    const Visto v = visualiza(user, QStringLiteral("hist.txt"));
    ASSERT_TRUE(v.aberto);
    EXPECT_EQ(v.titulo, QStringLiteral("Visualização do Relatório"));
    EXPECT_EQ(v.paginas, 1);
    // Four lines: the header, the cut long line, the empty line, and the last line, which has no
    // line ending.
    ASSERT_EQ(v.linhas.size(), 4);
    EXPECT_EQ(v.linhas.at(0), QStringLiteral("CLINICA  *** Histórico ***  Emissao: 05/03/2024"));
    EXPECT_EQ(v.linhas.at(1), QString::fromLatin1(longa.left(134)));
    EXPECT_EQ(v.linhas.at(2), QString());
    EXPECT_TRUE(user.messages.isEmpty());
    // The text goes straight to the preview: no work table is left in the working folder.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("arqrel.dbf"))));

    const Pdf pdf = renderiza(v.linhas, path(QStringLiteral("v.pdf")));
    EXPECT_NEAR(pdf.size(0).width(), 27.94, 0.03);  // Letter, landscape
    EXPECT_NEAR(pdf.size(0).height(), 21.59, 0.03);
    EXPECT_TRUE(
        pdf.find(0, QStringLiteral("Visualização do Relatório (Para melhor impressão marque a opção de impressora)")));
    EXPECT_TRUE(pdf.find(0, QStringLiteral("xxxxABCD")));
    EXPECT_FALSE(pdf.find(0, QStringLiteral("ABCDE")));
    const auto historico = pdf.find(0, QStringLiteral("Histórico"));
    ASSERT_TRUE(historico);
    const auto data = pdf.find(0, QStringLiteral("D A T A"));
    EXPECT_NEAR(data->left(), 1, 0.05);  // 10 mm margins
    // The blank line keeps the last line below the long one.
    EXPECT_GT(data->top(), pdf.find(0, QStringLiteral("xxxxABCD"))->bottom());
}

TEST_F(relatorioVisualiza, EmptyReportShowsOneEmptyPage)
{
    // A zero-byte file still opens the viewer, with one blank page and no lines.
    write(path(QStringLiteral("vazio.txt")), QByteArray());
    testing_support::ScriptedUser user;
    const Visto v = visualiza(user, QStringLiteral("vazio.txt"));
    ASSERT_TRUE(v.aberto);
    EXPECT_EQ(v.paginas, 1);
    EXPECT_TRUE(v.linhas.isEmpty());
}

TEST_F(relatorioVisualiza, LongReportGoesOnOverPagesAndFormFeedsBreakThem)
{
    QByteArray texto;
    // Each line is wrapped in two control bytes; the search below for "Linha n" followed by a
    // newline shows they are stripped.
    for (int i = 1; i <= 120; ++i)
        texto +=
            "\x0F"
            "Linha " +
            QByteArray::number(i) + "\x12\r\n";
    texto +=
        "\x0C"
        "Depois da quebra\r\n\x0C";
    write(path(QStringLiteral("conta.txt")), texto);
    testing_support::ScriptedUser user;
    const Visto v = visualiza(user, QStringLiteral("conta.txt"));
    ASSERT_TRUE(v.aberto);

    const Pdf pdf = renderiza(v.linhas, path(QStringLiteral("c.pdf")));
    EXPECT_EQ(v.paginas, pdf.pages());
    // 120 lines overflow at least one page and the form feed forces another, so three or more
    // pages.
    ASSERT_GE(pdf.pages(), 3);
    QString todas;
    for (int p = 0; p < pdf.pages(); ++p)
        todas += pdf.text(p);
    // First, middle and last lines are sampled rather than all 120.
    for (int i : {1, 60, 120})
        EXPECT_TRUE(todas.contains(QStringLiteral("Linha %1\n").arg(i))) << i;
    // The page after the form feed begins with its text; the trailing form feed adds no page.
    const auto depois = pdf.find(pdf.pages() - 1, QStringLiteral("Depois da quebra"));
    ASSERT_TRUE(depois);
    EXPECT_NEAR(depois->top(), 1, 0.15);
    // The page before the last must not also hold the text, so the form feed moved it rather than
    // repeating it.
    EXPECT_FALSE(pdf.find(pdf.pages() - 2, QStringLiteral("Depois da quebra")));
}

TEST_F(relatorioVisualiza, MissingFileSaysSoAndShowsNothing)
{
    testing_support::ScriptedUser user;
    const Visto v = visualiza(user, QStringLiteral("nao-existe.txt"));
    // A missing file shows one message naming it and never opens the dialog.
    EXPECT_FALSE(v.aberto);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.at(0).contains(QStringLiteral("nao-existe.txt")));
}

using relatorioVisualizaTexto = RelatorioTest;

TEST_F(relatorioVisualizaTexto, OpensWithItsTextAndCloses)
{
    write(path(QStringLiteral("conta.txt")), "Emiss\xE3o da Conta\r\nLinha 2\r\n");
    testing_support::ScriptedUser user;
    Tfrmvisualizatexto frm;
    // Labels are filled by the caller, not by the viewer, so they are set before it is shown.
    testing_support::child<QLabel>(frm, QStringLiteral("lb_empresa"))->setText(sessao().emprazao);
    testing_support::child<QLabel>(frm, QStringLiteral("lb_sistema"))->setText(QStringLiteral("Sistema"));
    testing_support::child<QLabel>(frm, QStringLiteral("lb_relatorio"))
        ->setText(QStringLiteral("Emissão da Conta Ambulatorial"));
    // Must load before ui::executa runs; the file's single-byte character must come back as the
    // "ã" in "Emissão".
    ASSERT_TRUE(frm.carregaarquivo(path(QStringLiteral("conta.txt"))));
    user.onDialog[QStringLiteral("frmvisualizatexto")] = [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Visualização do Relatório"));
        auto* memo = testing_support::child<QPlainTextEdit>(d, QStringLiteral("Memo1"));
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Emissão da Conta\nLinha 2")));
        EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("lb_empresa"))->text(),
                  QStringLiteral("CLINICA SAO LUCAS LTDA"));
        EXPECT_EQ(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir"))->text(),
                  QStringLiteral("&Imprimir"));
        auto* sair = testing_support::child<QPushButton>(d, QStringLiteral("btsair"));
        EXPECT_EQ(sair->text(), QStringLiteral("&Sair"));
        // Leaving with Sair rejects the dialog, which executa returns below.
        sair->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    };
    EXPECT_EQ(ui::executa(frm), QDialog::Rejected);
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("frmvisualizatexto")});
    // The second call fails and adds the one message; the successful load above added none.
    EXPECT_FALSE(frm.carregaarquivo(path(QStringLiteral("nao-existe.txt"))));
    EXPECT_EQ(user.messages.size(), 1);
}

TEST_F(relatorioVisualizaTexto, PrintsEveryLineOnAsManyPagesAsNeeded)
{
    QStringList linhas;
    for (int i = 1; i <= 150; ++i)
        linhas << QStringLiteral("Linha %1 da conta").arg(i, 3, 10, QLatin1Char('0'));
    Tfrmvisualizatexto frm;
    testing_support::child<QPlainTextEdit>(frm, QStringLiteral("Memo1"))->setPlainText(linhas.join(QLatin1Char('\n')));
    // Prints into a PDF file; end() writes it and must succeed before the file is read.
    print::TextDevice impressora = print::TextDevice::pdf(path(QStringLiteral("memo.pdf")));
    frm.preparaimpressao(impressora);
    ASSERT_TRUE(impressora.end());

    const Pdf pdf(path(QStringLiteral("memo.pdf")));
    ASSERT_GE(pdf.pages(), 2);
    const auto primeira = pdf.find(0, linhas.first());
    ASSERT_TRUE(primeira);
    // Dots become cm as dots × 2.54 / 300: 40 dots is 0.34 cm and 100 dots 0.85 cm.
    EXPECT_NEAR(primeira->left(), 40 * 2.54 / 300, 0.05);  // 40 and 100 dots of a 300-dot page
    EXPECT_NEAR(primeira->top(), 100 * 2.54 / 300, 0.15);
    QString todas;
    for (int p = 0; p < pdf.pages(); ++p)
        todas += pdf.text(p);
    for (const QString& l : linhas)
        EXPECT_TRUE(todas.contains(l)) << l.toStdString();
    // A new device starts at 10 points; preparaimpressao set 9 on this one.
    EXPECT_EQ(print::TextDevice().currentFont().pointSizeF(), 10);
    EXPECT_EQ(impressora.currentFont().pointSizeF(), 9);
}

TEST_F(relatorioVisualizaTexto, PrintingWithoutPrinterSaysSo)
{
    // The message under test only appears with no printer, so machines with one skip the test.
    if (print::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    testing_support::ScriptedUser user;
    Tfrmvisualizatexto frm;
    testing_support::child<QPlainTextEdit>(frm, QStringLiteral("Memo1"))->setPlainText(QStringLiteral("texto"));
    testing_support::child<QPushButton>(frm, QStringLiteral("btimprimir"))->click();
    // Clicking Imprimir with no printer yields exactly the shared no-printer message and nothing
    // else.
    EXPECT_EQ(user.messages, QStringList{print::noPrinterMessage()});
}

}  // namespace
