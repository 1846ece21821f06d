// A stored RTF text written back unedited is the very bytes it was read from; any change to its text,
// format or page writes it anew.
#include "platform/richtext/richtext.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// As WordPad writes a template: two fonts, the language, a bold word, LF and CR LF line ends.
const QByteArray kRtf = QByteArrayLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset0 Calibri;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \n"
    "\\pard\\sa200\\sl276\\slmult1\\lang22\\f0\\fs22 Tomar \\b AMOXICILINA\\b0  500 mg\\par\r\n"
    "\\f1 @nome 8/8h\\'e7\\par\n}\r\n");

}  // namespace

TEST(richtextStored, AnUneditedDocumentIsWrittenAsTheBytesItWasReadFrom)
{
    QTextDocument doc;
    richtext::read(kRtf, doc);
    EXPECT_EQ(richtext::writeStored(doc), kRtf);
    EXPECT_NE(richtext::write(doc), kRtf) << "the writer has its own form";

    // Typed and taken back by Undo: as read again.
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" X"));
    EXPECT_EQ(richtext::writeStored(doc), richtext::write(doc));
    EXPECT_TRUE(richtext::toPlainText(richtext::writeStored(doc)).endsWith(QStringLiteral(" X")));
    doc.undo();
    EXPECT_EQ(richtext::writeStored(doc), kRtf);
}

TEST(richtextStored, AChangedFormatOrPageIsWrittenAnew)
{
    const struct {
        const char* caso;
        void (*muda)(QTextDocument&);
    } casos[] = {
        {"bold",
         [](QTextDocument& d) {
             QTextCursor c(&d);
             c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
             QTextCharFormat f;
             f.setFontWeight(QFont::Bold);
             c.mergeCharFormat(f);
         }},
        {"page",
         [](QTextDocument& d) {
             richtext::PageSetup p;
             p.landscape = true;
             richtext::setPageSetup(d, p);
         }},
        {"text replaced", [](QTextDocument& d) { d.setPlainText(QStringLiteral("outro")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTextDocument doc;
        richtext::read(kRtf, doc);
        c.muda(doc);
        EXPECT_EQ(richtext::writeStored(doc), richtext::write(doc));
    }
    // Plain text read is written as RTF.
    QTextDocument plano;
    richtext::read(QByteArrayLiteral("linha 1\r\nlinha 2"), plano);
    EXPECT_TRUE(richtext::looksLikeRtf(richtext::writeStored(plano)));
}
