#pragma once
// Definitions shared by the RTF reader and writer.
#include <QString>
#include <QTextBlock>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextTable>

namespace richtext::detail {

// Qt's list format has no start number (before 6.6); it is kept here so that it survives a round trip.
inline constexpr int kListStartProperty = QTextFormat::UserProperty + 0x5701;

// Document properties holding the page setup.
inline constexpr char kPaperProperty[] = "richtext.paper";
inline constexpr char kMarginsProperty[] = "richtext.margins";
inline constexpr char kLandscapeProperty[] = "richtext.landscape";

// Document properties holding the RTF bytes a document was read from, with its raw text and revision
// right after, so an unedited document is stored as it came.
inline constexpr char kReadProperty[] = "richtext.read";
inline constexpr char kReadTextProperty[] = "richtext.readText";
inline constexpr char kReadRevisionProperty[] = "richtext.readRevision";

// Windows-1252 bytes 0x80..0x9F (0 where the code page leaves the byte undefined).
inline constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

inline char16_t cp1252ToUnicode(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0) {
        const char16_t u = kCp1252High[b - 0x80];
        return u ? u : char16_t(b);
    }
    return char16_t(b);
}

// The Windows-1252 byte of a character, or 0 when the code page has none.
inline unsigned char unicodeToCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c && c != 0)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// QTextDocument always puts a block before a table that opens a frame or a cell; an empty one there
// is structure, not content, and is left out of what is written or shown.
inline bool leadsIntoTable(QTextFrame::iterator it)
{
    const QTextBlock block = it.currentBlock();
    if (!block.isValid() || block.length() > 1)
        return false;
    ++it;
    return !it.atEnd() && qobject_cast<QTextTable*>(it.currentFrame());
}

}  // namespace richtext::detail
