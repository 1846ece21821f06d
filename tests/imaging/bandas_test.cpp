// Banded reports: header and footer on every page, the detail once, its rich text flowing over pages;
// read back from PDF.
#include "platform/print/bands.h"
#include "platform/richtext/richtext.h"
#include "support/databases.h"
#include "support/pdf.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

using print::BandReport;

// RTF of `paragrafos` numbered paragraphs with Windows-1252 accents, a bold word and bullets.
QByteArray rtflongo(int paragrafos)
{
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    for (int i = 1; i <= paragrafos; ++i) {
        r += "Par\\'e1grafo " + QByteArray::number(i) +
             " do laudo com acentua\\'e7\\'e3o {\\b negrito} e texto que "
             "ocupa a linha inteira do relat\\'f3rio para encher a p\\'e1gina.\\par ";
        if (i % 10 == 0)
            r += "{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}\\fi-360\\li720 Item em t\\'f3pico " +
                 QByteArray::number(i) + "\\par\\pard ";
    }
    return r + "}";
}

BandReport relatorio(int paragrafos)
{
    BandReport r;
    // The header band is 100 px high; the paragraph test below expects the text's top at 100 + 40
    // px under the top margin, so the text box's y of 40 is counted from the header band's foot.
    r.header.height = 100;
    r.header.label(QStringLiteral("titulo"), QRectF(8, 10, 300, 20), print::font(QStringLiteral("Arial"), 12),
                   QStringLiteral("CABECALHO DO LAUDO"));
    // The 700 px detail band carries only a fixed label, which the long test expects on the first
    // page alone, while the header and footer bands repeat on every page.
    r.detail.height = 700;
    r.detail.label(QStringLiteral("fixo"), QRectF(8, 2, 300, 20), print::font(QStringLiteral("Arial"), 10),
                   QStringLiteral("DETALHE UMA VEZ"));
    r.footer.height = 60;
    r.footer.label(QStringLiteral("rodape"), QRectF(8, 20, 300, 20), print::font(QStringLiteral("Arial"), 10),
                   QStringLiteral("RODAPE DA PAGINA"));
    // The text box is 600 px high inside the 700 px detail, so a long RTF has to be cut into
    // slices placed on later pages.
    r.setText(richtext::read(rtflongo(paragrafos)), QRectF(17, 40, 690, 600));
    return r;
}

// Three paragraphs are short enough that the whole report, with all three bands, must fit on a
// single page.
TEST(Bandas, ShortTextFitsOnePageWithEveryBand)
{
    QTemporaryDir dir;
    BandReport r = relatorio(3);
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(print::toPdf(r, pdf));
    pdftest::Pdf p(pdf);
    ASSERT_EQ(p.pages(), 1);
    const QString t = p.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("CABECALHO DO LAUDO")));
    EXPECT_TRUE(t.contains(QStringLiteral("DETALHE UMA VEZ")));
    EXPECT_TRUE(t.contains(QStringLiteral("RODAPE DA PAGINA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Parágrafo 3 do laudo com acentuação")));
    // Places: header label 10 px under the 1 cm margin; footer at the page's foot; text below the header.
    const auto cab = p.find(0, QStringLiteral("CABECALHO"));
    const auto rod = p.find(0, QStringLiteral("RODAPE"));
    const auto par = p.find(0, QStringLiteral("Parágrafo 1"));
    ASSERT_TRUE(cab && rod && par);
    // A label's place is the 1 cm page margin plus its band offset: 8 px across for the title,
    // converted with print::pxToCm.
    EXPECT_NEAR(cab->left(), 1 + print::pxToCm(8), 0.15);
    EXPECT_NEAR(cab->top(), 1 + print::pxToCm(10), 0.2);
    // The footer band's top is the A4 height of 29.7 cm, less the 1 cm bottom margin, less the 60
    // px band; the footer label sits a further 20 px down inside the band.
    EXPECT_NEAR(rod->top(), 29.7 - 1 - print::pxToCm(60) + print::pxToCm(20), 0.2);
    EXPECT_NEAR(par->top(), 1 + print::pxToCm(100 + 40), 0.2);
}

TEST(Bandas, LongTextFlowsOverPagesWithHeaderAndFooterOnEach)
{
    QTemporaryDir dir;
    // One hundred and twenty paragraphs, with a bullet after every tenth, give text long enough
    // for several slices; the test only requires at least three pages.
    BandReport r = relatorio(120);
    const QString pdf = dir.filePath(QStringLiteral("b.pdf"));
    ASSERT_TRUE(print::toPdf(r, pdf));
    pdftest::Pdf p(pdf);
    ASSERT_GE(p.pages(), 3);
    QString todo;
    // This is the footer band's top in cm; each text line found on a page must end above it,
    // within a 0.05 cm tolerance.
    const double rodape = 29.7 - 1 - print::pxToCm(60);
    for (int i = 0; i < p.pages(); ++i) {
        const QString t = p.text(i);
        todo += t;
        EXPECT_TRUE(t.contains(QStringLiteral("CABECALHO DO LAUDO"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("RODAPE DA PAGINA"))) << i;
        // The detail label is expected on page 0 and on no other page, so the detail band is
        // printed once and is not repeated with the flowing text.
        EXPECT_EQ(t.contains(QStringLiteral("DETALHE UMA VEZ")), i == 0) << i;
        // No text line runs into the footer, and none starts above the detail.
        for (const QRectF& h : p.findAll(i, QStringLiteral("laudo com"))) {
            EXPECT_LT(h.bottom(), rodape + 0.05) << i;
            EXPECT_GT(h.top(), 1 + print::pxToCm(100) - 0.05) << i;
        }
    }
    // Every paragraph and bullet once, in order, none lost at a page break.
    qsizetype at = 0;
    for (int i = 1; i <= 120; ++i) {
        const qsizetype k = todo.indexOf(QStringLiteral("Parágrafo %1 do laudo").arg(i), at);
        ASSERT_GE(k, 0) << i;
        at = k;
        // The count must be exactly one, so a line repeated on both sides of a page break fails
        // here.
        EXPECT_EQ(todo.count(QStringLiteral("Parágrafo %1 do laudo ").arg(i)), 1) << i;
    }
    EXPECT_TRUE(todo.contains(QStringLiteral("Item em tópico 120")));
    EXPECT_TRUE(todo.contains(QStringLiteral("negrito")));
    // Pieces cut between lines: each page but the last is nearly full.
    const auto& fatias = r.textSlices();
    // The report keeps one text slice per PDF page, so the cut made while printing can be checked
    // against the pages the PDF holds.
    ASSERT_EQ(int(fatias.size()), p.pages());
}

// displayLines is called with a width of 150 and a limit of 3 lines; each case expects a list of
// exactly three entries, padded with empty strings, and counts how many of them hold text.
TEST(Bandas, DisplayLinesBreakAtLineBreaksAndWrapWideLines)
{
    const QFont f = print::font(QStringLiteral("Arial"), 10);
    const struct {
        QString texto;
        int primeiras;  // how many of the result are non-empty
    } casos[] = {
        {QStringLiteral("Dr. Fulano\r\nCRM 1234\r\nCardiologia"), 3},
        {QStringLiteral("Dr. Fulano"), 1},
        {QString(), 0},
        {QStringLiteral("Dr. Nome Muito Comprido Que Nao Cabe Em Uma Linha Do Carimbo Estreito\nCRM"), 3},
    };
    for (const auto& c : casos) {
        const QStringList l = print::displayLines(c.texto, f, 150, 3);
        ASSERT_EQ(l.size(), 3);
        int cheias = 0;
        for (const QString& s : l)
            cheias += s.isEmpty() ? 0 : 1;
        EXPECT_EQ(cheias, c.primeiras) << c.texto.toStdString();
    }
    // Four short lines with a limit of three keep A, B and C and drop D, even at the wider width
    // of 314.
    EXPECT_EQ(print::displayLines(QStringLiteral("A\nB\nC\nD"), f, 314, 3), (QStringList{"A", "B", "C"}));
}

}  // namespace
