// The printer as a text device, drawn into PDF files and read back.
#include "platform/print/textdevice.h"
#include "support/pdf.h"
#include "support/script.h"
#include "workdir.h"

using pdftest::Pdf;
using print::TextDevice;

namespace {

// The fixture sends a text device's job into a numbered PDF in the working folder and reads it
// back. end() finishes the job and must succeed.
class printTextDevice : public WorkingFolder {
protected:
    Pdf render(TextDevice& device)
    {
        const QString file = path(QStringLiteral("saida%1.pdf").arg(++m_files));
        // The destination is set after all the writing, and end() then sends the job to that file.
        device.setDestination(TextDevice::Destination::Pdf, file);
        EXPECT_TRUE(device.end());
        return Pdf(file);
    }
    // The page (0-based) that holds a text, or -1.
    static int pageOf(const Pdf& pdf, const QString& text)
    {
        // This returns the first page holding the text. Labels are padded, so none is part of
        // another.
        for (int i = 0; i < pdf.pages(); ++i)
            if (pdf.find(i, text))
                return i;
        return -1;
    }

private:
    int m_files = 0;
};

// Labels are three digits, for example label(12) is "Linha 012".
QString label(int i) { return QStringLiteral("Linha %1").arg(i, 3, 10, QLatin1Char('0')); }

TEST_F(printTextDevice, PagesBreakByThemselvesAndKeepEveryLine)
{
    TextDevice d;
    d.setFamily(QStringLiteral("Courier New"));
    d.setSize(10);
    d.begin();
    for (int i = 1; i <= 200; ++i)
        d.writeLine(label(i));
    const Pdf pdf = render(d);
    ASSERT_GE(pdf.pages(), 2);

    int previousPage = 0;
    // previousTop starts at -1 so the first line is not compared with a line before it.
    double previousTop = -1;
    for (int i = 1; i <= 200; ++i) {
        const int page = pageOf(pdf, label(i));
        // Lines never go back a page, so pages come in the order written.
        ASSERT_GE(page, previousPage) << i;
        const QRectF where = *pdf.find(page, label(i));
        if (page != previousPage) {
            // A new page starts again at the top of the printable area (5 mm).
            EXPECT_NEAR(where.top(), 0.5, 0.15) << i;
            previousPage = page;
        } else if (previousTop >= 0) {
            EXPECT_GT(where.top(), previousTop) << i;
        }
        // Every line must end above the 5 mm bottom margin of a 29.7 cm page, that is 29.2 cm.
        EXPECT_LE(where.bottom(), 29.7 - 0.5 + 0.05) << i;
        previousTop = where.top();
    }
    // The last line is on the last page, so no blank page is added at the end.
    EXPECT_EQ(previousPage, pdf.pages() - 1);
}

TEST_F(printTextDevice, FormFeedStartsAPage)
{
    struct Case {
        QString text;
        int pages;
        QStringList firstOnPage;  // a text expected on each page, in order ("" for a blank page)
    };
    // A form feed splits pages. One after the last newline at the end adds no page. Two in a row
    // leave a blank page between. One after CR LF puts the following text on the next page.
    const Case cases[] = {
        {QStringLiteral("Alfa\fBeta"), 2, {QStringLiteral("Alfa"), QStringLiteral("Beta")}},
        {QStringLiteral("Alfa\nBeta\n\f"), 1, {QStringLiteral("Beta")}},
        {QStringLiteral("Alfa\f\fBeta"), 3, {QStringLiteral("Alfa"), QString(), QStringLiteral("Beta")}},
        {QStringLiteral("Alfa\r\n\fBeta\r\nGama"), 2, {QStringLiteral("Alfa"), QStringLiteral("Gama")}},
    };
    for (const Case& c : cases) {
        TextDevice d;
        d.begin();
        d.write(c.text);
        const Pdf pdf = render(d);
        ASSERT_EQ(pdf.pages(), c.pages) << c.text.toStdString();
        for (int i = 0; i < c.pages; ++i) {
            // A blank page is one whose extracted text is only whitespace.
            if (c.firstOnPage.at(i).isEmpty())
                EXPECT_TRUE(pdf.text(i).trimmed().isEmpty());
            else
                EXPECT_TRUE(pdf.find(i, c.firstOnPage.at(i))) << c.text.toStdString() << " page " << i;
        }
    }
    // "Beta" after a form feed stands at the top of its page.
    TextDevice d;
    // There is no begin() here, and the written text still becomes a job that end() sends.
    d.write(QStringLiteral("Alfa\fBeta"));
    const Pdf pdf = render(d);
    EXPECT_NEAR(pdf.find(1, QStringLiteral("Beta"))->top(), 0.5, 0.15);
}

TEST_F(printTextDevice, FormFeedOnAPageJustBegunByOverflowAddsNoBlankPage)
{
    // A first job measures how many labels fit on page 1, so the next job can fill exactly one
    // page.
    TextDevice probe;
    probe.begin();
    for (int i = 1; i <= 150; ++i)
        probe.writeLine(label(i));
    const Pdf all = render(probe);
    int perPage = 0;
    // Labels are counted upward from 1. The first one missing from page 1 marks where that page
    // ended.
    while (all.find(0, label(perPage + 1)))
        ++perPage;
    ASSERT_GT(perPage, 10);

    TextDevice d;
    d.begin();
    for (int i = 1; i <= perPage; ++i)
        d.writeLine(label(i));
    // After exactly one full page, the device has already begun page 2 by overflow. The form feed
    // must not add another page, so "Fim" is on page 2 of 2.
    d.write(QStringLiteral("\fFim"));
    const Pdf pdf = render(d);
    ASSERT_EQ(pdf.pages(), 2);
    EXPECT_TRUE(pdf.find(1, QStringLiteral("Fim")));
}

TEST_F(printTextDevice, ColumnsKeepByCharacterWidth)
{
    TextDevice d;
    // A fixed-pitch family makes every character, accented or not, take the same width.
    d.setFamily(QStringLiteral("courier new"));
    d.setSize(8);
    d.begin();
    d.writeLine(QStringLiteral("ABCDEFGHIJ#1"));
    d.writeLine(QStringLiteral("  x  ,.   #2"));
    // Accented capitals must take one column each, like plain letters.
    d.writeLine(QStringLiteral("ÁÉÍÓÚÇÃÕ..#3"));
    const Pdf pdf = render(d);
    // x1 is the left edge of "#1", after ten characters. Worked: 10 × 0.6 × 8 pt = 48 pt = 48 / 72
    // × 2.54 ≈ 1.69 cm, so about 2.19 cm with the margin.
    const double x1 = pdf.find(0, QStringLiteral("#1"))->left();
    EXPECT_NEAR(pdf.find(0, QStringLiteral("#2"))->left(), x1, 0.02);
    EXPECT_NEAR(pdf.find(0, QStringLiteral("#3"))->left(), x1, 0.02);
    // Ten characters of 8 points at a fixed pitch of about 0.6 em, after the 5 mm margin.
    EXPECT_NEAR(x1, 0.5 + 10 * 0.6 * 8 / 72 * 2.54, 0.1);
}

TEST_F(printTextDevice, FontSizePerLineSetsLineHeight)
{
    TextDevice d;
    d.begin();
    // A size set after begin() applies to the lines that follow.
    d.setSize(8);
    d.writeLine(QStringLiteral("p1"));
    d.writeLine(QStringLiteral("p2"));
    d.setSize(16);
    d.writeLine(QStringLiteral("g1"));
    d.writeLine(QStringLiteral("g2"));
    // A size set within a line applies to the text after it; the line is as tall as its tallest text.
    d.setSize(8);
    d.write(QStringLiteral("m1"));
    d.setSize(16);
    d.write(QStringLiteral("M2"));
    d.setSize(8);
    d.endLine();
    d.writeLine(QStringLiteral("m3"));
    const Pdf pdf = render(d);
    auto top = [&](const char* t) { return pdf.find(0, QString::fromLatin1(t))->top(); };
    const double small = top("p2") - top("p1");
    const double big = top("g2") - top("g1");
    // Line spacing at 16 points should be about twice that at 8 points.
    EXPECT_NEAR(big / small, 2.0, 0.15);
    // M2 follows m1 on the same line, starting at or after its right edge.
    EXPECT_GT(pdf.find(0, QStringLiteral("M2"))->left(), pdf.find(0, QStringLiteral("m1"))->right() - 0.01);
    // m3 starts below M2's bottom, so the mixed line took the height of its 16-point text even
    // though the size was 8 when the line ended.
    EXPECT_GE(top("m3"), pdf.find(0, QStringLiteral("M2"))->bottom() - 0.05);
}

TEST_F(printTextDevice, TextWiderThanThePageGoesOnOnTheNextLine)
{
    // 40 blocks of 7 characters make 280 characters, far more than one line holds at 10 points.
    QString longLine;
    for (int i = 0; i < 40; ++i)
        longLine += QStringLiteral("[%1]").arg(i, 5, 10, QLatin1Char('0'));  // 7 characters each
    TextDevice d;
    d.setSize(10);
    d.begin();
    d.writeLine(longLine);
    d.writeLine(QStringLiteral("depois"));
    const Pdf pdf = render(d);
    ASSERT_EQ(pdf.pages(), 1);
    QString text = pdf.text(0);
    // With the newlines removed, the wrapped pieces join back into the original line, showing that
    // no character was lost at a wrap.
    text.remove(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(longLine));
    const QRectF first = *pdf.find(0, QStringLiteral("[00000]"));
    const QRectF last = *pdf.find(0, QStringLiteral("[00039]"));
    EXPECT_GT(last.top(), first.top() + 0.5);
    // The block checked must end within the 5 mm right margin, at 21 - 0.5 = 20.5 cm.
    EXPECT_LE(pdf.find(0, QStringLiteral("[00012]"))->right(), 21.0 - 0.5 + 0.05);
}

TEST_F(printTextDevice, PrinterCodesDrawNothing)
{
    TextDevice d;
    d.begin();
    // The bytes 0x0F and 0x12 must print nothing. The CR LF and the tab only separate the words.
    d.write(
        QStringLiteral("\x0F"
                       "ABC\r\n"
                       "\x12"
                       "DEF\tGHI"));
    const Pdf pdf = render(d);
    // simplified() folds the line break and tab into single spaces, so only the visible letters
    // are compared.
    EXPECT_EQ(pdf.text(0).simplified(), QStringLiteral("ABC DEF GHI"));
    // DEF starts in ABC's column, so the byte dropped before it took no width.
    EXPECT_NEAR(pdf.find(0, QStringLiteral("ABC"))->left(), pdf.find(0, QStringLiteral("DEF"))->left(), 0.02);
}

TEST_F(printTextDevice, NoPrinterSaysSo)
{
    // The test is skipped when a printer is present, because the no-printer path is what it
    // checks.
    if (print::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    testing_support::ScriptedUser user;
    TextDevice d;
    d.writeLine(QStringLiteral("texto"));
    // With no destination set, end() fails here and tells the user in exactly one message.
    EXPECT_FALSE(d.end());
    EXPECT_EQ(user.messages, QStringList{print::noPrinterMessage()});
}

}  // namespace

TEST_F(printTextDevice, TranscriptKeepsLinesPagesAndFontChangesWhereTheyHappen)
{
    TextDevice d;
    d.setFamily(QStringLiteral("times new roman"));
    d.begin();
    d.setSize(12);
    d.writeLine(QStringLiteral("  Titulo"));
    d.endLine();
    d.write(QStringLiteral("A"));
    d.setSize(22);
    d.write(QStringLiteral("B"));
    d.setSize(22);  // no change, no mark
    d.setBold(true);
    d.write(QStringLiteral("C\fD\r\n"));
    // The transcript opens with the family at size 10, in effect at begin(). Each later size or
    // bold change adds a mark where it happens, endLine() adds an empty line, CR LF becomes \n,
    // and the form feed is kept.
    EXPECT_EQ(d.transcript(), QStringLiteral("{times new roman 10}{times new roman 12}  Titulo\n\n"
                                             "A{times new roman 22}B{times new roman 22 bold}C\fD\n"));
    // A new job starts a new transcript.
    d.begin();
    // begin() clears the transcript but keeps the font, so the new one opens with the current 22
    // bold mark.
    EXPECT_EQ(d.transcript(), QStringLiteral("{times new roman 22 bold}"));
}
