// Broken and hostile input: reading never crashes, hangs or grows without bound, and keeps what it can.
#include "platform/richtext/richtext.h"

#include <QTextDocument>

#include <gtest/gtest.h>
#include <random>

namespace {

// Reserving first avoids regrowing the array for the 200000-fold repeats used by the cases below.
QByteArray repeat(const QByteArray& piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out.append(piece);
    return out;
}

// Seeded generator, so each seed gives the same bytes on every run; each byte is the low eight
// bits of one draw.
QByteArray junk(int size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(random() & 0xFF);
    return out;
}

// One hostile input, its name for the failure trace, and a substring that the plain text read from
// it must contain.
struct Malformed {
    const char* name;
    QByteArray rtf;
    QString kept;  // what must still be read
};

TEST(richtextReader, MalformedInputReadsWhatItCan)
{
    // Where a kept string spans cells, the cells of a row are expected to appear separated by tabs
    // in the plain text.
    const Malformed cases[] = {
        {"unbalanced opening groups", R"({\rtf1 {\b a {\i b)", QStringLiteral("a b")},
        {"extra closing groups", R"({\rtf1 a}}}} b)", QStringLiteral("a")},
        {"truncated control word", R"({\rtf1 abc\b)", QStringLiteral("abc")},
        {"truncated hex escape", R"({\rtf1 abc\'e)", QStringLiteral("abc")},
        {"bad hex escape", R"({\rtf1 a\'zzb})", QStringLiteral("azzb")},
        {"truncated unicode", R"({\rtf1 a\u)", QStringLiteral("a")},
        {"huge numbers",
         R"({\rtf1\fs999999999999999999999 a\li-99999999999 b\u99999999999 c\uc99999999 d\sl-99999999\sa99999999\paperw-5\deftab0\picw99999999 e})",
         QStringLiteral("abde")},
        {"huge binary length", R"({\rtf1 a\bin99999999999 bc})", QStringLiteral("a")},
        {"negative binary length", R"({\rtf1 a\bin-5 b})", QStringLiteral("ab")},
        {"stray star", R"({\rtf1 {\*}{\*\*}x{\*})", QStringLiteral("x")},
        {"deep nesting", "{\\rtf1 " + repeat("{", 100000) + "x" + repeat("}", 100000) + "y}", QStringLiteral("xy")},
        {"deep nesting never closed", "{\\rtf1 z" + repeat("{\\b", 200000), QStringLiteral("z")},
        {"deep table nesting", "{\\rtf1 " + repeat("\\pard\\intbl\\itap999 x\\nestcell ", 2000) + "\\row fim}",
         QStringLiteral("x")},
        {"many cells in a row",
         "{\\rtf1\\trowd" + repeat("\\cellx100", 5000) + "\\pard\\intbl " + repeat("x\\cell ", 20000) + "\\row}",
         QStringLiteral("x")},
        {"cells without rows", "{\\rtf1 " + repeat("\\intbl a\\cell ", 30000) + "}", QStringLiteral("a")},
        {"rows with changing edges",
         "{\\rtf1 " +
             [] {
                 // Builds 399 rows, i from 1 to 399, each with three edges i*7, i*13+5 and 9000-i,
                 // the third marked as a vertical merge; for i = 1 that is 7, 18 and 8999, so the
                 // edges shift on every row.
                 QByteArray rows;
                 for (int i = 1; i < 400; ++i)
                     rows += "\\trowd\\cellx" + QByteArray::number(i * 7) + "\\cellx" + QByteArray::number(i * 13 + 5) +
                             "\\clvmrg\\cellx" + QByteArray::number(9000 - i) +
                             "\\pard\\intbl a\\cell b\\cell c\\cell\\row ";
                 return rows;
             }() +
             "}",
         QStringLiteral("a\tb\tc")},
        {"edges going backwards", R"({\rtf1\trowd\cellx3000\cellx1000\cellx-500\pard\intbl a\cell b\cell c\cell\row})",
         QStringLiteral("a\tb\tc")},
        {"merges without a start", R"({\rtf1\trowd\clmrg\cellx1000\clvmrg\cellx2000\pard\intbl a\cell b\cell\row})",
         QStringLiteral("a\tb")},
        {"picture that is not one", R"({\rtf1 a{\pict\pngblip zzzz 0102 xyz}b})", QStringLiteral("ab")},
        {"picture claiming a huge size",
         R"({\rtf1 a{\pict\pngblip 89504e470d0a1a0a0000000d494844520000ea600000ea6008020000000fb0e2150000000049454e44ae426082}b})",
         QStringLiteral("ab")},
        {"many fonts and colours",
         "{\\rtf1{\\fonttbl" + repeat("{\\f7 Fonte;}", 20000) + "}{\\colortbl" + repeat("\\red1;", 20000) +
             "}\\f7\\cf19999 ok}",
         QStringLiteral("ok")},
        {"list definitions run wild",
         "{\\rtf1{\\*\\listtable{\\list" + repeat("{\\listlevel\\levelnfc0{\\leveltext\\'09\\'00\\'01\\'02;}}", 5000) +
             "\\listid1}}\\pard\\ls1\\ilvl99 item\\par}",
         QStringLiteral("item")},
        {"binary junk after the header", "{\\rtf1 ok " + junk(65536, 7), QStringLiteral("ok")},
        {"binary junk", junk(65536, 11), QString()},
    };
    // Every case goes through the same checks: the kept text is present, the document stays within
    // a size bound, and writing then reading gives the same plain text.
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        richtext::read(c.rtf, doc);
        const QString text = richtext::plainText(doc);
        EXPECT_TRUE(text.contains(c.kept)) << text.left(80).toStdString();
        // Growth stays proportional to the input.
        EXPECT_LE(doc.characterCount(), c.rtf.size() + 2);
        // An empty document already counts one character for its final paragraph separator and has
        // one block, so two over the input size leaves room for those.
        EXPECT_LE(doc.blockCount(), c.rtf.size() + 2);
        // Whatever was read can be written and read again.
        QTextDocument again;
        richtext::read(richtext::write(doc), again);
        EXPECT_EQ(richtext::plainText(again), text);
    }
}

TEST(richtextReader, RandomMutationsOfAValidFileDoNotBreakTheReader)
{
    const QByteArray base = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}
\paperw11906\margl720 \pard\qc{\b\fs28 T\'edtulo}\par
\pard\ls1{\listtext 1.\tab}item\par
\trowd\cellx2000\clvmgf\cellx4000\pard\intbl a\cell b\cell\row
\trowd\cellx2000\clvmrg\cellx4000\pard\intbl c\cell\cell\row
\pard{\field{\*\fldinst HYPERLINK "x"}{\fldrslt y}}{\pict\pngblip\picw1\pich1 89504e47}\u8364?\par})";
    // A fixed seed makes the 300 mutated files the same on every run, so a failing round can be
    // replayed.
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        QByteArray rtf = base;
        // One to eight edits per round, each a deletion of one to six bytes, an insertion of one
        // character that matters to RTF syntax, or an overwrite with any byte.
        for (int edits = 1 + int(random() % 8); edits > 0; --edits) {
            const int at = int(random() % rtf.size());
            switch (random() % 3) {
            case 0:
                // Near the end the removal stops at the last byte.
                rtf.remove(at, 1 + int(random() % 6));
                break;
            case 1:
                // The string holds 17 characters, so the index random() % 17 is always in range.
                rtf.insert(at, "{}\\'*;0123456789-"[random() % 17]);
                break;
            default:
                rtf[at] = char(random() & 0xFF);
                break;
            }
        }
        QTextDocument doc;
        richtext::read(rtf, doc);
        // Only growth is bounded here; write is called to show it does not crash, and its result
        // is not compared.
        EXPECT_LE(doc.characterCount(), rtf.size() + 2) << round;
        richtext::write(doc);
    }
}

}  // namespace
