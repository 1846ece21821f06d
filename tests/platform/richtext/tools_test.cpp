// Independent programs on both sides: pandoc writes RTF that the reader must read, and unrtf reads
// the RTF that the writer writes.
#include "describe.h"

#include "platform/richtext/richtext.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// Markdown input for pandoc. It has a level-one heading, bold, italic and struck-out runs,
// accented letters, a euro sign and curly quotes, a two-item bullet list, and a table whose
// colon-ended second column is right-aligned. It ends with a link, so one reading checks every
// format the reader maps.
const char kMarkdown[] = R"(# Laudo de exame

Paciente com **dor abdominal** e *febre* há ~~dois~~ três dias; acentuação: ção, ü, €, “aspas”.

- Hemograma
- Ultrassom

| Exame   | Valor |
|:--------|------:|
| Glicose |    99 |
| Ureia   |    30 |

Ver [resultado](http://exemplo.com.br/r?id=1) online.
)";

// Pandoc turns the markdown into standalone RTF (-s gives a whole document, not a fragment). The
// reader must then rebuild the text, the character formats, the list and the table from RTF it did
// not write.
TEST(richtextOtherPrograms, PandocRtfIsReadWithItsFormats)
{
    // Without the program the test is skipped rather than failed, so machines lacking pandoc still
    // pass the suite.
    if (!haveTool(QStringLiteral("pandoc")))
        GTEST_SKIP() << "pandoc is not installed";
    const QByteArray rtf = runTool(QStringLiteral("pandoc"),
                                   {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"),
                                    QStringLiteral("rtf"), QStringLiteral("-s")},
                                   QByteArray(kMarkdown));
    // Checking the RTF signature first stops the test before it reads output that is not RTF at
    // all.
    ASSERT_TRUE(richtext::looksLikeRtf(rtf));
    QTextDocument doc;
    richtext::read(rtf, doc);

    // In the plain text each bullet item is a bullet, a tab and the item text, and each table row
    // is its cells joined by tabs. The blank line after "Ureia\t30" is an empty block between the
    // table and the paragraph after it. The struck-out "dois" stays in the text; only its format
    // marks it.
    EXPECT_EQ(richtext::plainText(doc),
              QStringLiteral("Laudo de exame\n"
                             "Paciente com dor abdominal e febre há dois três dias; acentuação: ção, ü, €, “aspas”.\n"
                             "•\tHemograma\n•\tUltrassom\n"
                             "Exame\tValor\nGlicose\t99\nUreia\t30\n\n"
                             "Ver resultado online."));
    const QTextCharFormat heading = fragmentWith(doc, QStringLiteral("Laudo")).charFormat();
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    // The level-one heading is expected back at 18 points and bold, not just as a larger run.
    EXPECT_DOUBLE_EQ(heading.fontPointSize(), 18);
    EXPECT_EQ(fragmentWith(doc, QStringLiteral("dor abdominal")).charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(fragmentWith(doc, QStringLiteral("febre")).charFormat().fontItalic());
    EXPECT_TRUE(fragmentWith(doc, QStringLiteral("dois")).charFormat().fontStrikeOut());
    // The leading space matters: " três" is the run right after the struck-out word. This check
    // shows that the bold of "dor abdominal" does not spread to later plain text.
    EXPECT_NE(fragmentWith(doc, QStringLiteral(" três")).charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(fragmentWith(doc, QStringLiteral("resultado")).charFormat().anchorHref(),
              QStringLiteral("http://exemplo.com.br/r?id=1"));

    // Only the first table among the root frame's children is kept: once table is set, the
    // conditional stops replacing it.
    QTextTable* table = nullptr;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(f);
    ASSERT_NE(table, nullptr);
    // Three rows are the header row plus the two data rows, and two columns match "Exame" and
    // "Valor".
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 2);
    // Cell (1,1) holds "99". The mask keeps only the horizontal flags, so any vertical alignment
    // the reader adds does not break the comparison with AlignRight.
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // The header cell carries a bottom border line. A body cell carries no bottom-border property
    // at all, which is different from a border of width zero.
    EXPECT_GT(table->cellAt(0, 0).format().toTableCellFormat().bottomBorder(), 0);
    EXPECT_FALSE(table->cellAt(1, 0).format().hasProperty(QTextFormat::TableCellBottomBorder));
}

// A document with what a report usually holds.
void buildReport(QTextDocument& doc)
{
    // Every run is written with an explicit Arial 11 format, so that writer output for plain and
    // styled text differs only by the style itself.
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(11);
    // The lambda copies the plain format and applies one setter to the copy. Each styled run
    // therefore keeps the family and size and adds exactly one attribute.
    auto styled = [&](auto set) {
        QTextCharFormat f = plain;
        set(f);
        return f;
    };
    c.insertText(QStringLiteral("Resultado: "), plain);
    c.insertText(QStringLiteral("negrito"), styled([](auto& f) { f.setFontWeight(QFont::Bold); }));
    c.insertText(QStringLiteral(", "), plain);
    c.insertText(QStringLiteral("itálico"), styled([](auto& f) { f.setFontItalic(true); }));
    c.insertText(QStringLiteral(", "), plain);
    c.insertText(QStringLiteral("sublinhado"), styled([](auto& f) { f.setFontUnderline(true); }));
    c.insertText(QStringLiteral(", "), plain);
    c.insertText(QStringLiteral("riscado"), styled([](auto& f) { f.setFontStrikeOut(true); }));
    c.insertText(QStringLiteral(" e 10 €."), plain);
    c.insertBlock();
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    // The list is created on the block just inserted. The insertBlock after "Fígado normal"
    // continues the same list, so both items are bullets.
    c.createList(bullets);
    c.insertText(QStringLiteral("Fígado normal"), plain);
    c.insertBlock();
    c.insertText(QStringLiteral("Baço normal"), plain);
    // A new, empty block format carries no list. This takes "Medidas:" out of the bullets instead
    // of making it a third item.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("Medidas:"), plain);
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderCollapse(true);
    // Two fixed widths, 120 and 60, one for each of the table's two columns.
    tf.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 60)});
    QTextTable* t = c.insertTable(2, 2, tf);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Glicose"), plain);
    t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("99"), plain);
    t->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Ureia"), plain);
    t->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("30"), plain);
    // One past the table's last position is the block after the table. Without this, "Conclusão"
    // would be typed into the last cell.
    c.setPosition(t->lastPosition() + 1);
    c.insertText(QStringLiteral("Conclusão"), plain);
}

// Unrtf is given a file path, so the RTF is first written into a temporary directory that is
// removed when the function returns. If the file cannot be opened, an empty array is returned and
// the callers' emptiness assertions fail. The mode argument is the unrtf output option, such as
// --html or --text.
QByteArray unrtf(const QByteArray& rtf, const QString& mode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("laudo.rtf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(rtf);
    f.close();
    return runTool(QStringLiteral("unrtf"), {mode, path});
}

TEST(richtextOtherPrograms, UnrtfReadsOurRtf)
{
    if (!haveTool(QStringLiteral("unrtf")))
        GTEST_SKIP() << "unrtf is not installed";
    QTextDocument doc;
    buildReport(doc);
    const QByteArray rtf = richtext::write(doc);

    const QString html = QString::fromUtf8(unrtf(rtf, QStringLiteral("--html")));
    ASSERT_FALSE(html.isEmpty());
    // Unrtf writes accented letters and symbols as HTML entities, so the expected strings use
    // &aacute;, &euro; and &bull; rather than the characters themselves.
    for (const char* expected : {"<b>negrito</b>", "<i>it&aacute;lico</i>", "<u>sublinhado</u>", "<s>riscado</s>",
                                 "10 &euro;", "&bull;", "F&iacute;gado normal", "<table"})
        EXPECT_TRUE(html.contains(QLatin1String(expected))) << expected << "\n" << html.toStdString();
    const qsizetype row = html.indexOf(QStringLiteral("Glicose"));
    // Requires "Glicose" to appear after the table opens and its value "99" to appear after it.
    // This shows the cell contents landed inside the table and in row order.
    EXPECT_TRUE(row > html.indexOf(QStringLiteral("<table")) && html.indexOf(QStringLiteral("99"), row) > row);
    // Exactly two table rows, as built by buildReport's 2 by 2 table.
    EXPECT_EQ(html.count(QStringLiteral("<tr")), 2);

    // Text mode: the words in their order, one paragraph per line.
    QString text = QString::fromLatin1(unrtf(rtf, QStringLiteral("--text")));  // unrtf writes text in Latin-1
    // Lines that start with ### and lines of three or more dashes are removed before the search,
    // so only paragraph text is left to match.
    text.remove(QRegularExpression(QStringLiteral("^###.*\\n"), QRegularExpression::MultilineOption));
    text.remove(QRegularExpression(QStringLiteral("^-{3,}\\n"), QRegularExpression::MultilineOption));
    const QStringList words{QStringLiteral("Resultado"),     QStringLiteral("negrito"),     QStringLiteral("riscado"),
                            QStringLiteral("Fígado normal"), QStringLiteral("Baço normal"), QStringLiteral("Glicose"),
                            QStringLiteral("Ureia"),         QStringLiteral("Conclusão")};
    // Each word is searched from where the previous one was found, which checks their order. A
    // missing word gives -1 and fails EXPECT_GE. std::max then leaves at unchanged, so the
    // remaining words are still checked from the last good position.
    qsizetype at = 0;
    for (const QString& w : words) {
        const qsizetype found = text.indexOf(w, at);
        EXPECT_GE(found, at) << w.toStdString() << "\n" << text.toStdString();
        at = std::max(at, found);
    }
}

TEST(richtextOtherPrograms, PandocReadsOurRtf)
{
    if (!haveTool(QStringLiteral("pandoc")))
        GTEST_SKIP() << "pandoc is not installed";
    QTextDocument doc;
    buildReport(doc);
    // BuildReport has no link, so one is appended as a new last paragraph to check that the
    // writer's hyperlinks survive a pandoc reading.
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("http://exemplo.com.br/r?id=1"));
    c.insertText(QStringLiteral("online"), link);

    QString html = QString::fromUtf8(
        runTool(QStringLiteral("pandoc"),
                {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("html")},
                richtext::write(doc)));
    // Newlines become spaces, so the substring checks and regular expressions below do not depend
    // on where pandoc breaks its HTML lines.
    html.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ASSERT_FALSE(html.isEmpty());
    for (const char* expected :
         {"<strong>negrito</strong>", "<em>itálico</em>", "<u>sublinhado</u>", "<del>riscado</del>", "10 €",
          "Fígado normal", "Baço normal", "href=\"http://exemplo.com.br/r?id=1\"", "Conclusão"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(expected))) << expected << "\n" << html.toStdString();
    // The optional <p> groups accept list items with or without paragraph wrappers. The trailing
    // <li> requires a second item in the same list, which shows both bullets were kept together.
    static const QRegularExpression list(QStringLiteral("<ul>\\s*<li>(<p>)?Fígado normal(</p>)?</li>\\s*<li>"));
    EXPECT_TRUE(html.contains(list)) << html.toStdString();
    // A row must open with the "Glicose" cell followed directly by the "99" cell, each optionally
    // wrapped in <p>. The [^>]* parts allow any attributes on <tr> and <td>.
    static const QRegularExpression row(
        QStringLiteral("<tr[^>]*>\\s*<td[^>]*>(<p>)?Glicose(</p>)?</td>\\s*<td[^>]*>(<p>)?99(</p>)?</td>"));
    EXPECT_TRUE(html.contains(row)) << html.toStdString();
    // Two <tr> tags, one for each row of the 2 by 2 table; the writer adds no header row.
    EXPECT_EQ(html.count(QStringLiteral("<tr")), 2);
}

}  // namespace
