// RTF written by other programs and by hand: what the reader makes of it.
#include "describe.h"

#include "platform/richtext/richtext.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    QByteArray rtf;
    QString text;
};

TEST(richtextReader, TextOfSmallDocuments)
{
    const TextCase cases[] = {
        {"code page 1252", R"({\rtf1\ansi\ansicpg1252 A\'e7\'e3o \'80 \'93x\'94 \'96 fim})",
         QStringLiteral("Ação € “x” – fim")},
        {"unicode with fallbacks", R"({\rtf1\uc1 a\u8364?b\uc2\u937\'3f\'3fc\uc0\u945 d})", QStringLiteral("a€bΩcαd")},
        {"fallback skipping ends with the group", R"({\rtf1 {\uc2\u8364 x}y})", QStringLiteral("€y")},
        {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", QStringLiteral("😀")},
        {"unknown starred destination", R"({\rtf1 a{\*\somethingnew hidden {\b text}}b})", QStringLiteral("ab")},
        {"non-text destinations",
         R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\header H\par}{\footer F\par}{\*\generator G;}text})",
         QStringLiteral("text")},
        {"unknown control words keep their text", R"({\rtf1 a\newword12 b\x c})", QStringLiteral("abc")},
        {"hidden text", R"({\rtf1 a{\v hidden}b})", QStringLiteral("ab")},
        {"escaped characters", R"({\rtf1 \{x\} \\ \~y\tab z\line w\emdash\bullet})",
         QStringLiteral("{x} \\  y\tz\nw—•")},
        {"field results", R"({\rtf1 {\field{\*\fldinst PAGE}{\fldrslt 3}} de 5})", QStringLiteral("3 de 5")},
        {"object results", R"({\rtf1 {\object\objemb{\*\objdata 0102}{\result mostrado}}})",
         QStringLiteral("mostrado")},
        {"unicode alternative", R"({\rtf1 {\upr{a\'3f}{\*\ud{a\u8364?}}}})", QStringLiteral("a€")},
        {"paragraphs", R"({\rtf1 um\par dois\par\par tr\'eas})", QStringLiteral("um\ndois\n\ntrês")},
        {"final paragraph mark", "{\\rtf1 um\\par\n}", QStringLiteral("um")},
        {"backslash line end is a paragraph", "{\\rtf1 um\\\ndois}", QStringLiteral("um\ndois")},
        {"line ends in the source are not text", "{\\rtf1 ab\r\ncd}", QStringLiteral("abcd")},
        {"binary data skipped", "{\\rtf1 a{\\*\\blob\\bin5 {}}\\}}b}", QStringLiteral("ab")},
        {"text around the document", "  {\\rtf1 x}lixo depois", QStringLiteral("x")},
        {"byte order mark", "\xEF\xBB\xBF{\\rtf1 \\'e9}", QStringLiteral("é")},
        {"font code pages",
         R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}{\f2\fcharset238 Arial CE;}}\f1 \'cf\'f0\'e8 \f2\'9a\f0  \'e9})",
         QStringLiteral("При š é")},
        {"section and page breaks", R"({\rtf1 a\page b\sect c})", QStringLiteral("a\nb\nc")},
        {"rich-edit bullets", R"({\rtf1{\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}um\par{\pntext\'b7\tab}dois})",
         QStringLiteral("um\ndois")},
        {"list texts of word processors", R"({\rtf1\pard\ls1{\listtext 1.\tab}um\par})", QStringLiteral("um")},
        {"table rows as lines", R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\pard fim})",
         QStringLiteral("a\tb\nfim")},
    };
    // The case name is streamed into the failure message, so the one entry that failed can be
    // found among the others.
    for (const TextCase& c : cases)
        EXPECT_EQ(richtext::toPlainText(c.rtf), c.text) << c.name;
}

TEST(richtextReader, TextThatIsNotRtfIsReadAsPlainText)
{
    // Only text whose first group opens with the rtf control word counts as RTF. A byte order
    // mark, spaces and line ends before that group are still accepted.
    EXPECT_FALSE(richtext::looksLikeRtf("Receita\r\nDipirona"));
    EXPECT_TRUE(richtext::looksLikeRtf("\xEF\xBB\xBF  \r\n{\\rtf1 x}"));
    // Input that is not RTF comes back as text unchanged, braces included. The Windows-1252 and
    // UTF-8 spellings of the same word must both decode to the same string.
    EXPECT_EQ(richtext::toPlainText("Receita\nDipirona {b}"), QStringLiteral("Receita\nDipirona {b}"));
    EXPECT_EQ(richtext::toPlainText("A\xe7\xe3o"), QStringLiteral("Ação"));          // Windows-1252
    EXPECT_EQ(richtext::toPlainText("A\xc3\xa7\xc3\xa3o"), QStringLiteral("Ação"));  // UTF-8
    // An empty byte array gives an empty string, not an error.
    EXPECT_EQ(richtext::toPlainText(QByteArray()), QString());
}

// Walks the document's blocks in order, including blocks inside table cells, since they are one
// linear sequence. It returns the first block whose text contains the piece, or an invalid default
// block when none does.
QTextBlock blockWith(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(text))
            return b;
    return {};
}

// Only direct children of the root frame are searched, so a table nested inside another frame is
// not found. Returns null when there is no top-level table.
QTextTable* firstTable(const QTextDocument& doc)
{
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

TEST(richtextReader, WordProcessorFileKeepsItsLook)
{
    QTextDocument doc;
    // The fixture is read in full; the checks below compare text, structure and formats rather
    // than bytes.
    richtext::read(dataFile(QStringLiteral("wordlike.rtf")), doc);

    EXPECT_EQ(richtext::plainText(doc),
              QStringLiteral("Laudo de Ultrassonografia\n"
                             "Fígado de dimensões normais, contornos regulares. Vesícula com cálculo≥ 5 mm.\n"
                             "Baço normal\nRins normais\nConclusão um\nConclusão dois\nVeja o laudo online.\n"
                             "Órgão\tMedida\tUnidade\nFígado\t14,2\tcm\n\nDr. Fulano – CRM 12345"));

    // Page figures stay in twips as the file gives them. At 1440 twips per inch, 11906 by 16838 is
    // A4 portrait, and QMarginsF keeps left, top, right, bottom order.
    ASSERT_TRUE(richtext::hasPageSetup(doc));
    const richtext::PageSetup page = richtext::pageSetup(doc);
    EXPECT_EQ(page.paper, QSizeF(11906, 16838));
    EXPECT_EQ(page.margins, QMarginsF(720, 1440, 1701, 1440));

    const QTextBlock title = blockWith(doc, QStringLiteral("Laudo de"));
    // Masking drops any vertical alignment bits, so only the horizontal choice is compared.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(title.blockFormat().topMargin(), 8);
    EXPECT_DOUBLE_EQ(title.blockFormat().bottomMargin(), 16);
    const QTextCharFormat titleFormat = fragmentWith(doc, QStringLiteral("Laudo de")).charFormat();
    EXPECT_EQ(titleFormat.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_DOUBLE_EQ(titleFormat.fontPointSize(), 16);
    EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);

    const QTextBlock body = blockWith(doc, QStringLiteral("Fígado de"));
    EXPECT_EQ(body.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // The first-line indent is expected as source twips divided by 15, so 708 twips give 47.2.
    // Table widths and borders below follow the same division.
    EXPECT_DOUBLE_EQ(body.blockFormat().textIndent(), 708 / 15.0);
    // The size assert stops the test before indexing [1], so a short tab list cannot be read past
    // its end.
    ASSERT_EQ(body.blockFormat().tabPositions().size(), 2);
    EXPECT_EQ(body.blockFormat().tabPositions()[1].type, QTextOption::RightTab);
    EXPECT_DOUBLE_EQ(body.blockFormat().tabPositions()[1].position, 600);
    const QTextCharFormat stone = fragmentWith(doc, QStringLiteral("cálculo")).charFormat();
    EXPECT_TRUE(stone.fontItalic());
    EXPECT_EQ(stone.foreground().color(), QColor(255, 0, 0));

    const QTextBlock spleen = blockWith(doc, QStringLiteral("Baço"));
    const QTextBlock kidneys = blockWith(doc, QStringLiteral("Rins"));
    // ASSERT rather than EXPECT, because the lines after it dereference the list pointer.
    ASSERT_NE(spleen.textList(), nullptr);
    // Consecutive bullet paragraphs must share one QTextList object, not get one list each.
    EXPECT_EQ(spleen.textList(), kidneys.textList());
    EXPECT_EQ(spleen.textList()->format().style(), QTextListFormat::ListDisc);
    const QTextBlock conclusion = blockWith(doc, QStringLiteral("Conclusão dois"));
    ASSERT_NE(conclusion.textList(), nullptr);
    // The numbered conclusions form a list of their own. The second item's label is "2.", so the
    // count is taken within that list.
    EXPECT_NE(conclusion.textList(), spleen.textList());
    EXPECT_EQ(conclusion.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(conclusion.textList()->itemText(conclusion), QStringLiteral("2."));

    const QTextCharFormat link = fragmentWith(doc, QStringLiteral("laudo online")).charFormat();
    // A hyperlink field becomes an anchor format whose href is the field's target, with the
    // underline it is shown with.
    EXPECT_EQ(link.anchorHref(), QStringLiteral("http://exemplo.com.br/laudo?id=7"));
    EXPECT_EQ(link.underlineStyle(), QTextCharFormat::SingleUnderline);

    QTextTable* table = firstTable(doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // 3000 twips become 200 and 1500 become 100 under the divide-by-15 rule; the middle column is
    // not checked.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 3000 / 15.0);
    EXPECT_DOUBLE_EQ(widths[2].rawValue(), 1500 / 15.0);
    // Cell (1, 0) is the first cell of the second row. Its shading and bottom border come from
    // that cell's own definition: 10 twips of border give about 0.667.
    const QTextTableCellFormat shaded = table->cellAt(1, 0).format().toTableCellFormat();
    EXPECT_EQ(shaded.background().color(), QColor(230, 230, 230));
    EXPECT_DOUBLE_EQ(shaded.bottomBorder(), 10 / 15.0);
    EXPECT_EQ(table->cellAt(1, 1).format().toTableCellFormat().verticalAlignment(), QTextCharFormat::AlignMiddle);
    // Paragraph alignment inside a cell is kept on the cell's block, not on the cell format, so it
    // is read through a cursor at the cell's start.
    EXPECT_EQ(table->cellAt(0, 2).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);

    // A picture is one object replacement character whose char format is an image format.
    const QTextFragment picture = fragmentWith(doc, QString(QChar::ObjectReplacementCharacter));
    ASSERT_TRUE(picture.charFormat().isImageFormat());
    const QTextImageFormat image = picture.charFormat().toImageFormat();
    // The displayed size of 80 by 40 is separate from the 4 by 2 pixels checked below. The bytes
    // are a document resource keyed by the image format's name.
    EXPECT_DOUBLE_EQ(image.width(), 80);
    EXPECT_DOUBLE_EQ(image.height(), 40);
    const QImage pixels =
        QImage::fromData(doc.resource(QTextDocument::ImageResource, QUrl(image.name())).toByteArray());
    EXPECT_EQ(pixels.size(), QSize(4, 2));
    EXPECT_EQ(pixels.pixelColor(0, 0), QColor(255, 0, 0));

    // A font change near the end of the file is kept for the fragment that follows it.
    EXPECT_EQ(fragmentWith(doc, QStringLiteral("Dr. Fulano")).charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("Tahoma")});
}

TEST(richtextReader, RichEditFileKeepsItsLists)
{
    QTextDocument doc;
    richtext::read(dataFile(QStringLiteral("richedit.rtf")), doc);
    EXPECT_EQ(richtext::plainText(doc), QStringLiteral("Prescrição:\nDipirona 500 mg\nAmoxicilina 875 mg\n\n"
                                                       "Tomar após as refeições\nRetornar em 7 dias\nFim"));
    const QTextBlock first = blockWith(doc, QStringLiteral("Dipirona"));
    const QTextBlock second = blockWith(doc, QStringLiteral("Amoxicilina"));
    ASSERT_NE(first.textList(), nullptr);
    // Both medicine lines must belong to the same disc list, while the heading before them belongs
    // to none.
    EXPECT_EQ(first.textList(), second.textList());
    EXPECT_EQ(first.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(blockWith(doc, QStringLiteral("Prescrição")).textList(), nullptr);
    const QTextBlock numbered = blockWith(doc, QStringLiteral("Retornar"));
    ASSERT_NE(numbered.textList(), nullptr);
    // The second numbered item is labelled "2.", so numbering counts only the items of its own
    // list.
    EXPECT_EQ(numbered.textList()->itemText(numbered), QStringLiteral("2."));
    EXPECT_EQ(fragmentWith(doc, QStringLiteral("875")).charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(fragmentWith(doc, QStringLiteral("Retornar")).charFormat().foreground().color(), QColor(0, 128, 0));
    EXPECT_DOUBLE_EQ(fragmentWith(doc, QStringLiteral("Fim")).charFormat().fontPointSize(), 14);
    // The closing paragraph is outside every list even though it follows list items.
    EXPECT_EQ(blockWith(doc, QStringLiteral("Fim")).textList(), nullptr);
}

TEST(richtextReader, ReadingReplacesTheDocumentAndLeavesItUnmodified)
{
    // The document starts with old text and a page setup, so the test can show that both are
    // discarded.
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("antigo"));
    richtext::PageSetup page;
    page.paper = QSizeF(11906, 16838);
    richtext::setPageSetup(doc, page);
    // Reading replaces the content and drops the old page setup. It leaves the document unmodified
    // with nothing to undo, so loading is not itself an undoable edit.
    richtext::read("{\\rtf1 novo}", doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("novo"));
    EXPECT_FALSE(richtext::hasPageSetup(doc));
    EXPECT_FALSE(doc.isModified());
    EXPECT_FALSE(doc.isUndoAvailable());
}

}  // namespace
