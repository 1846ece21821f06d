// Documents written to RTF and read back look the same; one small document per feature.
#include "describe.h"

#include "platform/richtext/richtext.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>
#include <functional>

namespace {

// Builds a char format with one family and a size in points. Bold is optional; when not asked for,
// the weight is left unset rather than set to normal.
QTextCharFormat font(const QString& family, double points, bool bold = false)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    if (bold)
        f.setFontWeight(QFont::Bold);
    return f;
}

// Starts from Arial 11 and lets the caller change one property, so each fragment in a case differs
// from the others only in the feature under test.
QTextCharFormat with(std::function<void(QTextCharFormat&)> set)
{
    QTextCharFormat f = font(QStringLiteral("Arial"), 11);
    set(f);
    return f;
}

// Starts from a default block format, so every property the callback does not set stays unset.
QTextBlockFormat block(std::function<void(QTextBlockFormat&)> set)
{
    QTextBlockFormat f;
    set(f);
    return f;
}

// Paragraphs of text, one per entry, each in its own block format.
void paragraphs(QTextCursor& c, const QList<QPair<QTextBlockFormat, QString>>& items)
{
    // A fresh document's cursor already sits in one empty block. The first entry reformats that
    // block instead of inserting a new one; otherwise the document would start with an empty
    // paragraph.
    bool first = true;
    for (const auto& [bf, text] : items) {
        if (first)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf);
        first = false;
        // The text always gets Arial 11, whatever the block format is.
        c.insertText(text, font(QStringLiteral("Arial"), 11));
    }
}

// A solid black grid with collapsed borders, border width 1, padding 4 and no spacing. Each width
// becomes one FixedLength column constraint, in the order given.
QTextTableFormat gridFormat(const QList<double>& widths)
{
    QTextTableFormat tf;
    QList<QTextLength> lengths;
    for (double w : widths)
        lengths << QTextLength(QTextLength::FixedLength, w);
    tf.setColumnWidthConstraints(lengths);
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderBrush(QColor(Qt::black));
    tf.setBorderCollapse(true);
    tf.setCellPadding(4);
    tf.setCellSpacing(0);
    return tf;
}

// Types into the first position of cell (r, c). The default Arial 10 differs from the Arial 11 of
// body text, so cell text and body text can be told apart.
void fillCell(QTextTable* t, int r, int c, const QString& text,
              const QTextCharFormat& f = font(QStringLiteral("Arial"), 10))
{
    t->cellAt(r, c).firstCursorPosition().insertText(text, f);
}

// One parameter of the suite: a name, used for printing and for the test name, and a builder that
// fills an empty document.
struct Case {
    const char* name;
    std::function<void(QTextDocument&)> build;
};

// Each case builds one small document around a single feature, so a failure points at the writing
// or reading of that feature.
const Case kCases[] = {
    {"fonts",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("Arial 10 "), font(QStringLiteral("Arial"), 10));
         c.insertText(QStringLiteral("Times 14 "), font(QStringLiteral("Times New Roman"), 14));
         // A size of 8.5 checks that a fractional point size survives; RTF's font size control
         // counts half points, so this is 17 half points.
         c.insertText(QStringLiteral("Courier 8.5"), font(QStringLiteral("Courier New"), 8.5));
     }},
    {"character styles",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("bold "), with([](auto& f) { f.setFontWeight(QFont::Bold); }));
         c.insertText(QStringLiteral("italic "), with([](auto& f) { f.setFontItalic(true); }));
         c.insertText(QStringLiteral("under "),
                      with([](auto& f) { f.setUnderlineStyle(QTextCharFormat::SingleUnderline); }));
         // Dotted, dashed and wavy underlines are separate fragments, so none may be written or
         // read back as a plain single underline.
         c.insertText(QStringLiteral("dotted "), with([](auto& f) { f.setUnderlineStyle(QTextCharFormat::DotLine); }));
         c.insertText(QStringLiteral("dashed "),
                      with([](auto& f) { f.setUnderlineStyle(QTextCharFormat::DashUnderline); }));
         c.insertText(QStringLiteral("wave "),
                      with([](auto& f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); }));
         c.insertText(QStringLiteral("struck "), with([](auto& f) { f.setFontStrikeOut(true); }));
         c.insertText(QStringLiteral("all "), with([](auto& f) {
                          f.setFontWeight(QFont::Bold);
                          f.setFontItalic(true);
                          f.setFontUnderline(true);
                      }));
         // The superscript "2" and subscript "i" are one-character fragments, checking that very
         // short runs keep their own vertical alignment.
         c.insertText(QStringLiteral("2"),
                      with([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
         c.insertText(QStringLiteral("i"),
                      with([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
         // All-uppercase and small-caps are kept as two different capitalisations.
         c.insertText(QStringLiteral(" caps"), with([](auto& f) { f.setFontCapitalization(QFont::AllUppercase); }));
         c.insertText(QStringLiteral(" small"), with([](auto& f) { f.setFontCapitalization(QFont::SmallCaps); }));
     }},
    {"colours",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("red "), with([](auto& f) { f.setForeground(QColor(200, 0, 0)); }));
         // A background alone and then both colours together show that foreground and background
         // are written independently.
         c.insertText(QStringLiteral("marked "), with([](auto& f) { f.setBackground(QColor(255, 255, 0)); }));
         c.insertText(QStringLiteral("both"), with([](auto& f) {
                          f.setForeground(QColor(0, 0, 128));
                          f.setBackground(QColor(200, 255, 200));
                      }));
     }},
    {"alignment",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         paragraphs(c, {{block([](auto& f) { f.setAlignment(Qt::AlignLeft); }), QStringLiteral("left")},
                        {block([](auto& f) { f.setAlignment(Qt::AlignHCenter); }), QStringLiteral("centre")},
                        {block([](auto& f) { f.setAlignment(Qt::AlignRight); }), QStringLiteral("right")},
                        {block([](auto& f) { f.setAlignment(Qt::AlignJustify); }), QStringLiteral("justified")}});
     }},
    {"indents",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         paragraphs(c, {{block([](auto& f) { f.setLeftMargin(40); }), QStringLiteral("left indent")},
                        {block([](auto& f) { f.setRightMargin(20); }), QStringLiteral("right indent")},
                        {block([](auto& f) { f.setTextIndent(30); }), QStringLiteral("first line")},
                        {block([](auto& f) {
                             // A hanging indent: left margin 48 with text indent -24 starts the
                             // first line at 24 and the rest at 48, so negative indents must
                             // survive.
                             f.setLeftMargin(48);
                             f.setTextIndent(-24);
                         }),
                         QStringLiteral("hanging")}});
     }},
    {"spacing",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         paragraphs(c, {{block([](auto& f) {
                             f.setTopMargin(10);
                             f.setBottomMargin(6);
                         }),
                         QStringLiteral("space around")},
                        {block([](auto& f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); }),
                         QStringLiteral("one and a half")},
                        {block([](auto& f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); }),
                         QStringLiteral("exactly")},
                        {block([](auto& f) { f.setLineHeight(18, QTextBlockFormat::MinimumHeight); }),
                         QStringLiteral("at least")}});
     }},
    {"tab stops",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         paragraphs(c, {{block([](auto& f) {
                             // One tab stop of each kind at rising positions, with a text that
                             // uses two of them.
                             f.setTabPositions({QTextOption::Tab(100, QTextOption::LeftTab),
                                                QTextOption::Tab(200, QTextOption::CenterTab),
                                                QTextOption::Tab(300, QTextOption::RightTab)});
                         }),
                         QStringLiteral("a\tcentred\tright")}});
     }},
    {"bullets",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         // A paragraph outside any list comes first, so the list does not begin the document.
         paragraphs(c, {{QTextBlockFormat(), QStringLiteral("before")}});
         c.insertBlock();
         QTextListFormat disc;
         disc.setStyle(QTextListFormat::ListDisc);
         // The outer list pointer is kept, so a later block can rejoin this list after the nested
         // one.
         QTextList* list = c.createList(disc);
         c.insertText(QStringLiteral("first"), font(QStringLiteral("Arial"), 11));
         c.insertBlock();
         c.insertText(QStringLiteral("second"), font(QStringLiteral("Arial"), 11));
         c.insertBlock();
         QTextListFormat circle;
         circle.setStyle(QTextListFormat::ListCircle);
         // Indent 2 makes this a second-level list under the disc list.
         circle.setIndent(2);
         c.createList(circle);
         c.insertText(QStringLiteral("inner"), font(QStringLiteral("Arial"), 11));
         c.insertBlock();
         // Adding the block after the nested item back to the outer list makes "third" continue
         // the disc list after the inner level.
         list->add(c.block());
         c.insertText(QStringLiteral("third"), font(QStringLiteral("Arial"), 11));
         // A block inserted with a default block format is outside any list, so the square list
         // that follows is new rather than a continuation.
         c.insertBlock(QTextBlockFormat());
         QTextListFormat square;
         square.setStyle(QTextListFormat::ListSquare);
         c.createList(square);
         c.insertText(QStringLiteral("square"), font(QStringLiteral("Arial"), 11));
     }},
    {"numbering",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         QTextListFormat dec;
         dec.setStyle(QTextListFormat::ListDecimal);
         // The suffix ")" replaces the default ".", so the items read "1)" and "2)".
         dec.setNumberSuffix(QStringLiteral(")"));
         c.createList(dec);
         c.insertText(QStringLiteral("one"));
         c.insertBlock();
         c.insertText(QStringLiteral("two"));
         // A plain paragraph between the lists ends the decimal list, and the lower-alpha list
         // starts on its own.
         c.insertBlock(QTextBlockFormat());
         c.insertText(QStringLiteral("between"));
         c.insertBlock();
         QTextListFormat alpha;
         alpha.setStyle(QTextListFormat::ListLowerAlpha);
         c.createList(alpha);
         c.insertText(QStringLiteral("a"));
         c.insertBlock();
         c.insertText(QStringLiteral("b"));
         c.insertBlock(QTextBlockFormat());
         QTextListFormat roman;
         roman.setStyle(QTextListFormat::ListUpperRoman);
         // Prefix and suffix together give labels such as "(I)" and "(II)".
         roman.setNumberPrefix(QStringLiteral("("));
         roman.setNumberSuffix(QStringLiteral(")"));
         c.createList(roman);
         c.insertText(QStringLiteral("first"));
         c.insertBlock();
         c.insertText(QStringLiteral("second"));
     }},
    {"table",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("Results"), font(QStringLiteral("Arial"), 12, true));
         QTextTableFormat tf = gridFormat({100, 150, 80});
         // The first row is marked as a header row, and that count must come back after the round
         // trip.
         tf.setHeaderRowCount(1);
         QTextTable* t = c.insertTable(3, 3, tf);
         fillCell(t, 0, 0, QStringLiteral("Exam"), font(QStringLiteral("Arial"), 10, true));
         fillCell(t, 0, 1, QStringLiteral("Value"), font(QStringLiteral("Arial"), 10, true));
         fillCell(t, 0, 2, QStringLiteral("Unit"), font(QStringLiteral("Arial"), 10, true));
         fillCell(t, 1, 0, QStringLiteral("Glucose"));
         fillCell(t, 1, 1, QStringLiteral("99"));
         fillCell(t, 1, 2, QStringLiteral("mg/dL"));
         // Cell (2, 0) holds two paragraphs.
         QTextCursor two = t->cellAt(2, 0).firstCursorPosition();
         two.insertText(QStringLiteral("first line"), font(QStringLiteral("Arial"), 10));
         two.insertBlock();
         two.insertText(QStringLiteral("second line"), font(QStringLiteral("Arial"), 10));
         QTextTableCell shaded = t->cellAt(2, 1);
         QTextTableCellFormat cf = shaded.format().toTableCellFormat();
         cf.setBackground(QColor(230, 230, 230));
         cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
         shaded.setFormat(cf);
         QTextTableCell ruled = t->cellAt(2, 2);
         QTextTableCellFormat rf = ruled.format().toTableCellFormat();
         // A double blue bottom border of width 3 on this cell only, so per-cell borders must not
         // spread to neighbours.
         rf.setBottomBorder(3);
         rf.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Double);
         rf.setBottomBorderBrush(QColor(0, 0, 255));
         ruled.setFormat(rf);
         QTextCursor right = t->cellAt(1, 1).firstCursorPosition();
         QTextBlockFormat rb;
         rb.setAlignment(Qt::AlignRight);
         // Alignment inside a cell is set on the cell's block, the same place the reader test
         // reads it from.
         right.setBlockFormat(rb);
         // The position just past the table's last position is in the block after the table. Text
         // typed there lands after the table, not in its last cell.
         c.setPosition(t->lastPosition() + 1);
         c.insertText(QStringLiteral("after the table"), font(QStringLiteral("Arial"), 11));
     }},
    {"merged cells",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("spans"));
         QTextTable* t = c.insertTable(3, 3, gridFormat({60, 60, 60}));
         // mergeCells takes row, column, row count and column count. The first two cells of row 0
         // become one wide cell, and column 2 of rows 1 and 2 become one tall cell; the fills
         // below address the cells that remain.
         t->mergeCells(0, 0, 1, 2);
         t->mergeCells(1, 2, 2, 1);
         fillCell(t, 0, 0, QStringLiteral("wide"));
         fillCell(t, 0, 2, QStringLiteral("x"));
         fillCell(t, 1, 2, QStringLiteral("tall"));
         fillCell(t, 2, 0, QStringLiteral("y"));
     }},
    {"nested table",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("outer"));
         QTextTable* t = c.insertTable(1, 2, gridFormat({200, 100}));
         QTextCursor cell = t->cellAt(0, 0).firstCursorPosition();
         cell.insertText(QStringLiteral("holds"), font(QStringLiteral("Arial"), 10));
         // The inner table goes into the same cell, after that cell's text.
         QTextTable* inner = cell.insertTable(2, 2, gridFormat({80, 80}));
         fillCell(inner, 0, 0, QStringLiteral("a"));
         fillCell(inner, 1, 1, QStringLiteral("d"));
         fillCell(t, 0, 1, QStringLiteral("right"));
     }},
    {"pictures",
     [](QTextDocument& d) {
         // The picture bytes are registered as document resources before the images that name them
         // are inserted.
         d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("a.png")), pictureBytes("PNG", 20, 10));
         d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("b.jpg")), pictureBytes("JPEG", 16, 16));
         QTextCursor c(&d);
         c.insertText(QStringLiteral("png "));
         QTextImageFormat png;
         png.setName(QStringLiteral("a.png"));
         png.setWidth(20);
         png.setHeight(10);
         c.insertImage(png);
         c.insertText(QStringLiteral(" jpeg "));
         QTextImageFormat jpeg;
         jpeg.setName(QStringLiteral("b.jpg"));
         // The display size of 32 by 32 differs from the 16 by 16 picture, so the requested
         // display size must survive on its own.
         jpeg.setWidth(32);
         jpeg.setHeight(32);
         c.insertImage(jpeg);
     }},
    {"page",
     [](QTextDocument& d) {
         richtext::PageSetup page;
         // Twips again, A4 portrait. The left and right margins differ, so swapping them would
         // change the document.
         page.paper = QSizeF(11906, 16838);
         page.margins = QMarginsF(720, 1440, 1701, 1440);
         richtext::setPageSetup(d, page);
         QTextCursor(&d).insertText(QStringLiteral("A4"));
     }},
    {"landscape page",
     [](QTextDocument& d) {
         richtext::PageSetup page;
         // Landscape is given both ways: wider-than-tall paper and the landscape flag.
         page.paper = QSizeF(16838, 11906);
         page.margins = QMarginsF(1134, 1134, 1134, 1134);
         page.landscape = true;
         richtext::setPageSetup(d, page);
         QTextCursor(&d).insertText(QStringLiteral("wide"));
     }},
    {"characters",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         // Characters RTF must escape or encode: braces, backslash, tab, text outside Latin-1, and
         // one character outside the basic plane that takes two 16-bit units.
         c.insertText(QStringLiteral("Ação é útil: 10 € “aspas” — Ωμέγα 😀 {chaves} \\barra; tab\tfim"),
                      font(QStringLiteral("Arial"), 11));
         // A no-break space and a line separator stay inside the paragraph; neither may become a
         // new paragraph.
         c.insertText(QStringLiteral("não") + QChar(0x00A0) + QStringLiteral("quebra") + QChar(0x2028) +
                          QStringLiteral("nova linha"),
                      font(QStringLiteral("Arial"), 11));
     }},
    {"hyperlink",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         c.insertText(QStringLiteral("see "));
         QTextCharFormat link = font(QStringLiteral("Arial"), 11);
         link.setAnchor(true);
         link.setAnchorHref(QStringLiteral("http://example.com/a?b=1"));
         // An anchor needs setAnchor(true) as well as the href; the underline is part of how the
         // link looks.
         link.setUnderlineStyle(QTextCharFormat::SingleUnderline);
         c.insertText(QStringLiteral("the site"), link);
         c.insertText(QStringLiteral(" now"), font(QStringLiteral("Arial"), 11));
     }},
    {"page break and empty paragraphs",
     [](QTextDocument& d) {
         QTextCursor c(&d);
         // An empty paragraph, a forced page break before "two", and a paragraph whose lines must
         // not be split across pages.
         paragraphs(c, {{QTextBlockFormat(), QStringLiteral("one")},
                        {QTextBlockFormat(), QString()},
                        {block([](auto& f) { f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore); }),
                         QStringLiteral("two")},
                        {block([](auto& f) { f.setNonBreakableLines(true); }), QStringLiteral("kept")}});
         // A last empty block with its own char format, checking that an empty final paragraph
         // keeps its formatting.
         c.insertBlock(QTextBlockFormat(), font(QStringLiteral("Times New Roman"), 20));
     }},
};

// Lets googletest print a Case by its name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class richtextRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(richtextRoundTrip, ReadsBackTheSameDocument)
{
    QTextDocument original;
    GetParam().build(original);
    // Writing must produce bytes that the RTF check itself accepts.
    const QByteArray rtf = richtext::write(original);
    ASSERT_TRUE(richtext::looksLikeRtf(rtf));
    QTextDocument back;
    richtext::read(rtf, back);
    // Comparing describe's text gives a readable difference, and the written RTF is attached to
    // the failure message.
    EXPECT_EQ(describe(back).toStdString(), describe(original).toStdString()) << rtf.toStdString();
    // Writing what was read gives the same bytes again: nothing drifts over repeated saves.
    EXPECT_EQ(richtext::write(back).toStdString(), rtf.toStdString());
}

// Test names are built from case names, with every character that is not a letter or digit turned
// into an underscore, since googletest accepts only those in names. For example, "page break and
// empty paragraphs" becomes "page_break_and_empty_paragraphs".
INSTANTIATE_TEST_SUITE_P(Features, richtextRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
