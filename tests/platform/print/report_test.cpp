// Page reports in centimetres, drawn into PDF files and read back; the preview and the print run.
#include "platform/print/report.h"
#include "platform/print/preview.h"
#include "support/pdf.h"
#include "support/script.h"
#include "workdir.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QRadioButton>

using pdftest::Pdf;
using print::Canvas;
using print::Report;

namespace {

// The fixture renders a report into a new PDF in the working folder on each call, numbering the
// files so no render overwrites an earlier one, and returns a reader for it.
class printReport : public WorkingFolder {
protected:
    Pdf render(Report& report)
    {
        const QString file = path(QStringLiteral("relatorio%1.pdf").arg(++m_files));
        QString error;
        // A failed render is reported with its error text but does not stop the test here.
        EXPECT_TRUE(print::toPdf(report, file, &error)) << error.toStdString();
        return Pdf(file);
    }

private:
    int m_files = 0;
};

// Labels are zero-padded to three digits, for example item(7) is "Item 007", so no label is the
// start of another.
QString item(int i) { return QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')); }

// A report whose header band says which page of how many, over a body of `lines` items.
void listing(Report& r, int lines)
{
    // A4 with 1 cm margins all round means the body must end above 29.7 - 1 = 28.7 cm, which the
    // header test checks.
    r.setPageSize(QPageSize(QPageSize::A4));
    r.setMargins(1, 1, 1, 1);
    r.onPageHeader = [](Canvas& c) {
        c.setFont(QStringLiteral("Tahoma"), 10);
        c.print(QStringLiteral("Cabeçalho"));
        // The counter sits at 15 cm on the header's first line. totalPages() must already be right
        // on page 1, since the test expects "Página 1 de n" there.
        c.printAt(15, QStringLiteral("Página %1 de %2").arg(c.currentPage()).arg(c.totalPages()));
        c.newLine();
        c.newLine();
        c.setFont(QStringLiteral("Courier New"), 9);
    };
    // The body only prints and moves on. Page breaks, and the header on each new page, come from
    // the canvas as lines reach the bottom margin.
    r.onPrint = [lines](Canvas& c) {
        for (int i = 1; i <= lines; ++i) {
            c.print(item(i));
            c.newLine();
        }
    };
}

TEST_F(printReport, HeaderRepeatsOnEveryPageWithPageOfPages)
{
    Report r;
    listing(r, 150);
    const Pdf pdf = render(r);
    const int n = pdf.pages();
    // 150 lines at 9 points cannot fit on one A4 page, so at least two pages are needed for the
    // per-page checks to mean anything.
    ASSERT_GE(n, 2);
    // The page count worked out from the report must equal the pages actually written to the PDF.
    EXPECT_EQ(print::pageCount(r), n);

    // next is the first item not yet found. It carries over between pages, so each page must start
    // exactly where the previous one stopped, with no item skipped.
    int next = 1;
    for (int p = 0; p < n; ++p) {
        const auto header = pdf.find(p, QStringLiteral("Página %1 de %2").arg(p + 1).arg(n));
        ASSERT_TRUE(header) << "page " << p;
        EXPECT_NEAR(header->left(), 15, 0.05);
        EXPECT_NEAR(header->top(), 1, 0.15);
        ASSERT_TRUE(pdf.find(p, QStringLiteral("Cabeçalho")));
        // The body goes on below the header, item after item, and stops above the bottom margin.
        const auto first = pdf.find(p, item(next));
        ASSERT_TRUE(first) << item(next).toStdString();
        EXPECT_GT(first->top(), header->bottom());
        // This walks forward through the items on this page. The first one missing here must be
        // the first item of the next page.
        while (next <= 150 && pdf.find(p, item(next))) {
            EXPECT_LE(pdf.find(p, item(next))->bottom(), 29.7 - 1 + 0.05);
            ++next;
        }
    }
    // After the last page, items 1 to 150 have all been found, so next ends one past 150.
    EXPECT_EQ(next, 151);
}

TEST_F(printReport, TextStandsWhereItIsPut)
{
    // Each case draws one text on an empty page and gives the edges it must land on.
    struct Case {
        QString text;
        std::function<void(Canvas&)> draw;
        double left, right;  // expected edges in cm; negative when not checked
        double top;
    };
    // The text box spans x 4 to 14 and y 12 to 14, so text aligned right and top ends at 14 cm and
    // starts at 12 cm.
    const QList<Case> cases = {
        {QStringLiteral("EmX"), [](Canvas& c) { c.printAt(5, QStringLiteral("EmX")); }, 5, -1, 2},
        {QStringLiteral("NoPonto"), [](Canvas& c) { c.printXY(3, 10, QStringLiteral("NoPonto")); }, 3, -1, 10},
        {QStringLiteral("ADireita"), [](Canvas& c) { c.printRight(QStringLiteral("ADireita"), 19); }, -1, 19, 2},
        {QStringLiteral("NoCentro"), [](Canvas& c) { c.printCenter(QStringLiteral("NoCentro"), c.pageWidth() / 2); },
         -1, -1, 2},
        {QStringLiteral("Caixa"),
         [](Canvas& c) { c.textBox(QRectF(4, 12, 10, 2), QStringLiteral("Caixa"), Qt::AlignRight | Qt::AlignTop); }, -1,
         14, 12},
    };
    for (const Case& k : cases) {
        Report r;
        // With a 2 cm top margin, text printed at the cursor without its own y lands on the first
        // line at 2 cm. That is why those cases expect a top of 2.
        r.setMargins(1, 2, 1, 1);
        r.onPrint = k.draw;
        const Pdf pdf = render(r);
        const auto at = pdf.find(0, k.text);
        ASSERT_TRUE(at) << k.text.toStdString();
        if (k.left >= 0)
            EXPECT_NEAR(at->left(), k.left, 0.05) << k.text.toStdString();
        if (k.right >= 0)
            EXPECT_NEAR(at->right(), k.right, 0.05) << k.text.toStdString();
        // The centred case has no fixed edge, so its midpoint is checked instead. The expected
        // 10.5 cm is half of a 21 cm-wide page.
        if (k.text == QLatin1String("NoCentro"))
            EXPECT_NEAR((at->left() + at->right()) / 2, 10.5, 0.05);
        EXPECT_NEAR(at->top(), k.top, 0.15) << k.text.toStdString();
    }
}

TEST_F(printReport, PaperAndOrientation)
{
    struct Case {
        QPageSize::PageSizeId id;
        QPageLayout::Orientation orientation;
        double width, height;
    };
    // Letter is 21.59 by 27.94 cm and is swapped in landscape. The width and height expected are
    // those of the page as turned.
    const Case cases[] = {
        {QPageSize::A4, QPageLayout::Portrait, 21.0, 29.7},
        {QPageSize::A4, QPageLayout::Landscape, 29.7, 21.0},
        {QPageSize::A5, QPageLayout::Portrait, 14.8, 21.0},
        {QPageSize::Letter, QPageLayout::Landscape, 27.94, 21.59},
    };
    for (const Case& k : cases) {
        Report r;
        r.setPageSize(QPageSize(k.id));
        r.setOrientation(k.orientation);
        // This text is right-aligned at the right margin, so with the 1 cm margin it must end at
        // the page width minus 1.
        r.onPrint = [](Canvas& c) { c.printRight(QStringLiteral("canto"), c.pageWidth() - c.rightMargin()); };
        const Pdf pdf = render(r);
        EXPECT_NEAR(pdf.size(0).width(), k.width, 0.03);
        EXPECT_NEAR(pdf.size(0).height(), k.height, 0.03);
        EXPECT_NEAR(pdf.find(0, QStringLiteral("canto"))->right(), k.width - 1, 0.05);
    }
    Report r;
    // selectPaper matches a name regardless of case. An unknown name returns false and leaves the
    // size chosen before.
    EXPECT_TRUE(r.selectPaper(QStringLiteral("a5")));
    EXPECT_EQ(r.pageSize().id(), QPageSize::A5);
    EXPECT_FALSE(r.selectPaper(QStringLiteral("Papel Inexistente")));
    EXPECT_EQ(r.pageSize().id(), QPageSize::A5);
}

TEST_F(printReport, LinesFramesAndPicturesAreDrawnWhereAsked)
{
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    Report r;
    r.onPrint = [&red](Canvas& c) {
        c.setPenWidth(0.1);
        // The frame runs from x 2 to 6 and y 2 to 4, which is why (2,3) and (4,3) are sampled
        // below.
        c.frame(QRectF(2, 2, 4, 2));
        c.line(2, 20, 18, 20);
        // The picture is given from (12,12) to (10,10). It must still fill 10 to 12 cm, as the red
        // pixel at (11,11) and the white one at (13,11) show.
        c.picture(QRectF(QPointF(12, 12), QPointF(10, 10)), red);  // corners in either order
        // A missing picture file makes picture() return false without ending the render.
        EXPECT_FALSE(c.picture(QRectF(1, 1, 1, 1), QStringLiteral("nao-existe.bmp")));
    };
    const Pdf pdf = render(r);
    const double dpi = 100;
    const QImage page = pdf.image(0, dpi);
    // This samples the page at a position given in cm. At 100 dpi, 2 cm is int(2 / 2.54 * 100) =
    // 78 pixels.
    auto at = [&](double xcm, double ycm) { return page.pixelColor(int(xcm / 2.54 * dpi), int(ycm / 2.54 * dpi)); };
    EXPECT_LT(at(2, 3).lightness(), 100);    // frame's left side
    EXPECT_GT(at(4, 3).lightness(), 240);    // inside the frame
    EXPECT_LT(at(10, 20).lightness(), 100);  // the line
    // One cm below the line must be white, so the 0.1 cm pen draws a thin line, not a band.
    EXPECT_GT(at(10, 21).lightness(), 240);
    const QColor inside = at(11, 11);
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
    EXPECT_GT(at(13, 11).lightness(), 240);
}

TEST_F(printReport, ParagraphsWrapAtWordsAndBreakPages)
{
    QString words;
    // The 1500 words look like "w0007 ". The padding keeps every search term from appearing inside
    // another word.
    for (int i = 0; i < 1500; ++i)
        words += QStringLiteral("w%1 ").arg(i, 4, 10, QLatin1Char('0'));
    Report r;
    r.onPrint = [&words](Canvas& c) {
        c.setFont(QStringLiteral("Arial"), 12);
        c.printParagraph(words.trimmed());
        c.print(QStringLiteral("fim"));
    };
    const Pdf pdf = render(r);
    ASSERT_GE(pdf.pages(), 2);
    // Words from the start, middle and end must each be found on some page, inside the 1 cm side
    // margins of a 21 cm page, that is between 1 and 20 cm.
    for (int i : {0, 750, 1499}) {
        bool found = false;
        for (int p = 0; p < pdf.pages() && !found; ++p) {
            const auto at = pdf.find(p, QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')));
            if (at) {
                found = true;
                EXPECT_GE(at->left(), 1 - 0.05);
                EXPECT_LE(at->right(), 20 + 0.05);
            }
        }
        EXPECT_TRUE(found) << i;
    }
    // Text printed after the paragraph follows it, so it lands on the last page.
    EXPECT_TRUE(pdf.find(pdf.pages() - 1, QStringLiteral("fim")));
}

// Pieces printed one after another on a line, with the font changed between them, land one after the
// other: each piece moves the cursor by its width in the font it was printed in.
TEST_F(printReport, PiecesOfALineFollowEachOtherAcrossFontChanges)
{
    Report r;
    r.setPageSize(QPageSize(QPageSize::A4));
    r.setMargins(1, 1, 1, 1);
    // Widths and cursor positions are caught inside the callback, to be compared afterwards with
    // where the PDF shows the text.
    double larguras[3] = {0, 0, 0};
    double cursores[3] = {0, 0, 0};
    r.onPrint = [&](Canvas& c) {
        c.setFont(QStringLiteral("Courier New"), 9);
        larguras[0] = c.textWidth(QStringLiteral("AAAA "));
        c.print(QStringLiteral("AAAA "));
        c.setFont(QStringLiteral("Arial"), 16);
        c.setBold(true);
        larguras[1] = c.textWidth(QStringLiteral("BBBB "));
        c.print(QStringLiteral("BBBB "));
        // After two pieces, the cursor must be the left margin plus both widths, each measured in
        // its own font, to within 1e-9 cm. So the advance equals textWidth, not merely something
        // close to it.
        cursores[0] = c.x();
        c.setBold(false);
        c.print(QStringLiteral("CCCC"));
        // The width is measured after setBold(false), the same regular font "CCCC" was printed in.
        larguras[2] = c.textWidth(QStringLiteral("CCCC"));
        cursores[1] = c.x();
        c.newLine();
        c.print(QStringLiteral("DDDD"));
        // setX moves the cursor to an absolute position in cm on the new line.
        c.setX(5);
        cursores[2] = c.x();
        c.print(QStringLiteral("EEEE"));
    };
    const Pdf pdf = render(r);
    EXPECT_NEAR(cursores[0], 1 + larguras[0] + larguras[1], 1e-9);
    EXPECT_NEAR(cursores[1], cursores[0] + larguras[2], 1e-9);
    EXPECT_DOUBLE_EQ(cursores[2], 5);
    const auto a = pdf.find(0, QStringLiteral("AAAA"));
    const auto b = pdf.find(0, QStringLiteral("BBBB"));
    const auto cc = pdf.find(0, QStringLiteral("CCCC"));
    const auto e = pdf.find(0, QStringLiteral("EEEE"));
    ASSERT_TRUE(a && b && cc && e);
    EXPECT_NEAR(a->left(), 1, 0.05);
    EXPECT_NEAR(b->left(), 1 + larguras[0], 0.05);
    EXPECT_NEAR(cc->left(), 1 + larguras[0] + larguras[1], 0.05);
    EXPECT_NEAR(e->left(), 5, 0.05);
}

TEST_F(printReport, ErrorOfTheDrawingReachesTheCaller)
{
    // ScriptedUser answers the dialogs and collects the messages instead of showing them.
    testing_support::ScriptedUser user;
    Report r;
    r.onPrint = [](Canvas& c) {
        c.print(QStringLiteral("antes"));
        // The exception is thrown after something has been drawn. Both the PDF export and the
        // preview must let it reach the caller.
        throw std::runtime_error("falhou");
    };
    EXPECT_THROW(print::toPdf(r, path(QStringLiteral("x.pdf"))), std::runtime_error);
    EXPECT_THROW(print::preview(r, QStringLiteral("Prévia")), std::runtime_error);
}

TEST_F(printReport, PreviewOpensHeadlessAndPrintingWithoutPrinterSaysSo)
{
    testing_support::ScriptedUser user;
    Report r;
    listing(r, 150);
    const int pages = print::pageCount(r);
    int shownPages = 0;
    // This runs when the preview dialog opens. It reads the page count, jumps to the last page,
    // prints and closes, each through a child found by its object name.
    user.onDialog[QStringLiteral("printPreview")] = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Prévia"));
        auto* preview = testing_support::child<print::PreviewWidget>(d, QStringLiteral("previewWidget"));
        shownPages = preview->pageCount();
        testing_support::child<QAction>(d, QStringLiteral("lastPage"))->trigger();
        // currentPage() counts from 1, so after the jump it equals the page count.
        EXPECT_EQ(preview->currentPage(), pages);
        testing_support::child<QAction>(d, QStringLiteral("print"))->trigger();
        testing_support::child<QAction>(d, QStringLiteral("close"))->trigger();
        EXPECT_FALSE(d.isVisible());
        // The dialog's result becomes the return value of preview(), which must be Accepted.
        return d.result();
    };
    EXPECT_EQ(print::preview(r, QStringLiteral("Prévia"), 110), QDialog::Accepted);
    EXPECT_EQ(shownPages, pages);
    // Without a printer, printing must leave exactly one message, the no-printer text. With a
    // printer, nothing is checked here.
    if (!print::hasPrinter())
        EXPECT_EQ(user.messages, QStringList{print::noPrinterMessage()});
}

TEST_F(printReport, RunGoesWhereTheOptionsSay)
{
    struct Case {
        const char* radio;  // null: cancel
        print::RunChoice choice;
        bool pdf;
        bool preview;
    };
    const Case cases[] = {
        {"destFile", print::RunChoice::File, true, false},
        {"destPreview", print::RunChoice::Preview, false, true},
        {nullptr, print::RunChoice::Cancelled, false, false},
    };
    for (const Case& k : cases) {
        testing_support::ScriptedUser user;
        // Each case gets its own file name, so a PDF left by an earlier case cannot pass the
        // exists check of a later one.
        const QString file = path(QStringLiteral("%1.pdf").arg(k.radio ? k.radio : "nada"));
        user.onDialog[QStringLiteral("printOptions")] = [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Opções"));
            if (!k.radio)
                return int(QDialog::Rejected);
            testing_support::child<QRadioButton>(d, QString::fromLatin1(k.radio))->click();
            testing_support::child<QLineEdit>(d, QStringLiteral("fileName"))->setText(file);
            return int(QDialog::Accepted);
        };
        // The preview is answered at once. dialogsShown records only whether it was opened.
        user.onDialog[QStringLiteral("printPreview")] = [](QDialog&) { return int(QDialog::Accepted); };
        Report r;
        listing(r, 100);
        r.texts.options = QStringLiteral("Opções");
        EXPECT_EQ(print::run(r), k.choice);
        EXPECT_EQ(QFileInfo::exists(file), k.pdf);
        if (k.pdf)
            EXPECT_EQ(Pdf(file).pages(), print::pageCount(r));
        EXPECT_EQ(user.dialogsShown.contains(QStringLiteral("printPreview")), k.preview);
    }
}

}  // namespace
