// Plain-text view, placeholder filling and the page setup.
#include "describe.h"

#include "platform/richtext/richtext.h"

#include <QPageSize>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(richtextPlainText, ParagraphsTablesBreaksAndPictures)
{
    QTextDocument doc;
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p.png")), pictureBytes("PNG", 4, 4));
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Título"));
    c.insertBlock();
    // The expected text shows the line separator as a line end and the no-break space as a plain
    // space.
    c.insertText(QStringLiteral("linha") + QChar(0x2028) + QStringLiteral("quebrada e") + QChar(0x00A0) +
                 QStringLiteral("junta "));
    QTextImageFormat image;
    image.setName(QStringLiteral("p.png"));
    // The picture adds nothing to the plain text: "junta " is followed directly by "fim".
    c.insertImage(image);
    c.insertText(QStringLiteral("fim"));
    c.insertBlock();
    // Cells are joined by tabs and rows become lines. The two paragraphs of one cell join with a
    // space ("b1 b2"), and an empty cell still leaves its tab ("\td").
    QTextTable* t = c.insertTable(2, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a"));
    QTextCursor two = t->cellAt(0, 1).firstCursorPosition();
    two.insertText(QStringLiteral("b1"));
    two.insertBlock();
    two.insertText(QStringLiteral("b2"));
    t->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("d"));
    // The position just past the table is the block after it, so "depois" ends up outside the
    // table.
    c.setPosition(t->lastPosition() + 1);
    c.insertText(QStringLiteral("depois"));
    // The empty paragraph left before the table shows as an empty line between "fim" and the first
    // row.
    EXPECT_EQ(richtext::plainText(doc), QStringLiteral("Título\nlinha\nquebrada e junta fim\n\na\tb1 b2\n\td\ndepois"));
}

// A template as the windows keep them: placeholders with their own formats, in text and in a table.
std::unique_ptr<QTextDocument> templateDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(11);
    QTextCharFormat name = plain;
    name.setFontWeight(QFont::Bold);
    name.setFontPointSize(14);
    c.insertText(QStringLiteral("Paciente: "), plain);
    // The tag has its own bold 14-point format, unlike the 11-point text around it, so the tests
    // can see whose format a replacement takes.
    c.insertText(QStringLiteral("{pacnome}"), name);
    c.insertText(QStringLiteral(", {pac_idade}."), plain);
    c.insertBlock();
    // The tag is repeated here, once in another letter case, and next to a tag whose name extends
    // it ("{medico}" and "{medico1}").
    c.insertText(QStringLiteral("Outra vez: {pacnome} e {PACNOME}; {medico} / {medico1}"), plain);
    QTextTable* t = c.insertTable(1, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("CRM"), plain);
    // A bold tag inside a table cell, so replacement must reach cells too.
    t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("{crmuf}"), name);
    return doc;
}

TEST(richtextPlaceholders, FirstOccurrenceKeepsTheFormatOfThePlaceholder)
{
    // The stored templates are RTF: the placeholders must survive a trip through it first.
    QTextDocument doc;
    richtext::read(richtext::write(*templateDocument()), doc);
    // Case-sensitive, first occurrence only. "{pacend}" is not in the template, so the count is 3,
    // not 4; keys with no match are simply skipped.
    const int replaced =
        richtext::replacePlaceholders(doc,
                                      {{QStringLiteral("{pacnome}"), QStringLiteral("MARIA DA SILVA")},
                                       {QStringLiteral("{pac_idade}"), QStringLiteral("42   Anos")},
                                       {QStringLiteral("{crmuf}"), QStringLiteral("12345-SP")},
                                       {QStringLiteral("{pacend}"), QStringLiteral("não está no modelo")}},
                                      {Qt::CaseSensitive, richtext::Occurrences::First});
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(richtext::plainText(doc),
              QStringLiteral("Paciente: MARIA DA SILVA, 42   Anos.\n"
                             "Outra vez: {pacnome} e {PACNOME}; {medico} / {medico1}\nCRM\t12345-SP\n"));
    for (const QString& value : {QStringLiteral("MARIA DA SILVA"), QStringLiteral("12345-SP")}) {
        const QTextCharFormat f = fragmentWith(doc, value).charFormat();
        EXPECT_EQ(f.fontWeight(), QFont::Bold) << value.toStdString();
        EXPECT_DOUBLE_EQ(f.fontPointSize(), 14) << value.toStdString();
    }
    // The age value takes its tag's plain format, not the bold of the name before it.
    EXPECT_NE(fragmentWith(doc, QStringLiteral("42")).charFormat().fontWeight(), QFont::Bold);

    // What was filled is still there, formats included, after it is stored as RTF.
    QTextDocument stored;
    richtext::read(richtext::write(doc), stored);
    EXPECT_EQ(describe(stored), describe(doc));
}

TEST(richtextPlaceholders, EveryOccurrenceAndLetterCase)
{
    auto doc = templateDocument();
    // With default options every case-sensitive match is replaced. The count is per occurrence:
    // two lowercase "{pacnome}", while "{PACNOME}" is left alone.
    EXPECT_EQ(richtext::replacePlaceholders(*doc, {{QStringLiteral("{pacnome}"), QStringLiteral("ANA")}}), 2);
    EXPECT_TRUE(richtext::plainText(*doc).startsWith(
        QStringLiteral("Paciente: ANA, {pac_idade}.\nOutra vez: ANA e {PACNOME};")));

    // Tags looked up ignoring case, each at its first place, in the order given.
    auto glasses = templateDocument();
    // Ignoring case, "{MEDICO}" matches "{medico}" but not "{medico1}", because the search text
    // includes the closing brace.
    EXPECT_EQ(richtext::replacePlaceholders(*glasses,
                                            {{QStringLiteral("{pacnome}"), QStringLiteral("JOSÉ")},
                                             {QStringLiteral("{MEDICO}"), QStringLiteral("Dr. Silva")},
                                             {QStringLiteral("{MEDICO1}"), QStringLiteral("CRM 1")}},
                                            {Qt::CaseInsensitive, richtext::Occurrences::First}),
              3);
    EXPECT_TRUE(
        richtext::plainText(*glasses).contains(QStringLiteral("Outra vez: {pacnome} e {PACNOME}; Dr. Silva / CRM 1")));
}

TEST(richtextPlaceholders, ValuesAreInsertedOnce)
{
    auto doc = templateDocument();
    const int blocks = doc->blockCount();
    // Inserted values are not searched again: the "{pac_idade}" inside the first value stays
    // literal, while the template's own "{pac_idade}" still becomes "1 ano". An empty value
    // removes its tag, and "\r\n" shows as a single line end.
    richtext::replacePlaceholders(*doc, {{QStringLiteral("{pacnome}"), QStringLiteral("{pacnome} {pac_idade}")},
                                         {QStringLiteral("{pac_idade}"), QStringLiteral("1 ano")},
                                         {QStringLiteral("{medico}"), QStringLiteral("linha 1\r\nlinha 2")},
                                         {QStringLiteral("{medico1}"), QString()}});
    const QString text = richtext::plainText(*doc);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Paciente: {pacnome} {pac_idade}, 1 ano.\n"
                                       "Outra vez: {pacnome} {pac_idade} e {PACNOME}; linha 1\nlinha 2 / \n")))
        << text.toStdString();
    // A value with line ends stays inside its paragraph.
    EXPECT_EQ(doc->blockCount(), blocks);
}

// The tag starts in a bold fragment and ends in an italic one.
TEST(richtextPlaceholders, PlaceholderSpanningTwoFormatsTakesTheFirst)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    c.insertText(QStringLiteral("Sr. {pac"), bold);
    c.insertText(QStringLiteral("nome} fim"), italic);
    EXPECT_EQ(richtext::replacePlaceholders(doc, {{QStringLiteral("{pacnome}"), QStringLiteral("LUIZ")}}), 1);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Sr. LUIZ fim"));
    const QTextCharFormat f = fragmentWith(doc, QStringLiteral("LUIZ")).charFormat();
    // The replacement takes the format where the tag starts, bold without italic, while the text
    // after the tag keeps its italic.
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_FALSE(f.fontItalic());
    EXPECT_TRUE(fragmentWith(doc, QStringLiteral(" fim")).charFormat().fontItalic());
}

TEST(richtextFiles, HandOffFileCarriesTheDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.rtf"));
    auto doc = templateDocument();
    // Writing to a file and reading it back must match the result of the in-memory write and read.
    ASSERT_TRUE(richtext::writeFile(path, *doc));
    QTextDocument back;
    ASSERT_TRUE(richtext::readFile(path, back));
    QTextDocument expected;
    // The expected document takes the same write-and-read trip, so formats changed by the trip
    // compare equal.
    richtext::read(richtext::write(*doc), expected);
    EXPECT_EQ(describe(back), describe(expected));
    EXPECT_EQ(richtext::plainText(back), richtext::plainText(*doc));

    // Reading a missing file returns false. It also leaves the document empty, although this
    // document held text before.
    EXPECT_FALSE(richtext::readFile(dir.filePath(QStringLiteral("missing.rtf")), back));
    EXPECT_TRUE(back.isEmpty());
    // Writing into a folder that does not exist returns false.
    EXPECT_FALSE(richtext::writeFile(dir.filePath(QStringLiteral("no/such/folder/temp.rtf")), *doc));
}

TEST(richtextPageSetup, CarriedAsPageLayout)
{
    richtext::PageSetup a4;
    a4.paper = QSizeF(11906, 16838);
    a4.margins = QMarginsF(720, 1440, 1701, 1440);
    // pageLayout converts twips at 20 per point: 720 gives 36, 1701 gives 85.05 and 1440 gives 72.
    // The 11906 by 16838 paper is recognised as A4.
    const QPageLayout portrait = richtext::pageLayout(a4);
    EXPECT_EQ(portrait.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(portrait.orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(portrait.margins(QPageLayout::Point).left(), 36, 0.01);
    EXPECT_NEAR(portrait.margins(QPageLayout::Point).right(), 85.05, 0.01);
    EXPECT_NEAR(portrait.margins(QPageLayout::Point).top(), 72, 0.01);

    richtext::PageSetup wide = a4;
    // transpose swaps width and height to 16838 by 11906. With the landscape flag the size still
    // resolves to A4, now in landscape orientation.
    wide.paper.transpose();
    wide.landscape = true;
    const QPageLayout landscape = richtext::pageLayout(wide);
    EXPECT_EQ(landscape.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(landscape.orientation(), QPageLayout::Landscape);

    QTextDocument doc;
    EXPECT_FALSE(richtext::hasPageSetup(doc));
    // A document without a setup returns a default-constructed PageSetup.
    EXPECT_EQ(richtext::pageSetup(doc), richtext::PageSetup());
    richtext::setPageSetup(doc, a4);
    EXPECT_EQ(richtext::pageSetup(doc), a4);
    // Clearing removes the setup, so hasPageSetup is false again.
    richtext::clearPageSetup(doc);
    EXPECT_FALSE(richtext::hasPageSetup(doc));
}

}  // namespace
