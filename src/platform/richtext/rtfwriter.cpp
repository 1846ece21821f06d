// RTF writer. The body is written first so that the font, colour and list tables, which must come
// before it, hold exactly what the body uses. Runs are written as groups that start from \plain, so
// every run is complete on its own and no format leaks from one run into the next.
#include "platform/richtext/richtext.h"
#include "platform/richtext/rtfcommon.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace richtext {
namespace {

using detail::unicodeToCp1252;

// Tables nested deeper than this are not written as RTF tables; writeFrame and writeCellContents
// pass them to writeFrame, which writes their blocks at the current depth.
constexpr int kMaxNesting = 8;
constexpr int kDefaultTextWidth = 8640;  // 6 inches: the text width of RTF's default page

// kTwipsPerPixel comes from rtfcommon; the result is rounded to the nearest whole twip, so
// sub-twip values such as margins of a fraction of a pixel can become 0 and are then skipped by
// the callers' nonzero checks.
int twips(double pixels) { return int(std::lround(pixels * kTwipsPerPixel)); }

// Writes a control word with its numeric parameter and no delimiter, e.g. ("fi", -360) gives
// \fi-360; the next control word's backslash ends it, and text runs add a space themselves.
void appendNumber(QByteArray& out, const char* word, long long value)
{
    out.append('\\').append(word).append(QByteArray::number(value));
}

// Circle and square list styles get their own marker character; every other style, numbered ones
// included, gets the default bullet.
QChar bulletOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle:
        return QChar(0x25E6);
    case QTextListFormat::ListSquare:
        return QChar(0x25AA);
    default:
        return QChar(0x2022);
    }
}

// Maps a Qt list style to the \levelnfc code written in the list table; any style not listed maps
// to 23, which isBullet and writeListTables treat as the bullet case.
int nfcOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23;
    }
}

bool isBullet(QTextListFormat::Style style) { return nfcOf(style) == 23; }

// Qt numbers a list with a "." after the number unless told otherwise.
QString numberSuffix(const QTextListFormat& f)
{
    return f.hasProperty(QTextFormat::ListNumberSuffix) ? f.numberSuffix() : QStringLiteral(".");
}

// Guesses the RTF font family class from substrings of the lower-cased name. The monospace test
// runs first, and the serif test also matches names such as "sans-serif", so that case checks for
// "sans" and returns \fswiss instead of \froman.
const char* familyKind(const QString& family)
{
    const QString f = family.toLower();
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")) ||
        f.contains(QLatin1String("consol")))
        return "\\fmodern";
    if (f.contains(QLatin1String("times")) || f.contains(QLatin1String("georgia")) ||
        f.contains(QLatin1String("serif")) || f.contains(QLatin1String("roman")) ||
        f.contains(QLatin1String("garamond")) || f.contains(QLatin1String("cambria")))
        return f.contains(QLatin1String("sans")) ? "\\fswiss" : "\\froman";
    if (f.contains(QLatin1String("arial")) || f.contains(QLatin1String("helvetica")) ||
        f.contains(QLatin1String("verdana")) || f.contains(QLatin1String("tahoma")) ||
        f.contains(QLatin1String("calibri")) || f.contains(QLatin1String("sans")))
        return "\\fswiss";
    return "\\fnil";
}

class Writer {
public:
    // Registering the default family first gives it index 0, which is what \deff0 in the header
    // names as the document's default font.
    explicit Writer(const QTextDocument& doc) : m_doc(doc), m_defaultFont(doc.defaultFont())
    {
        fontIndex(m_defaultFont.family());
    }

    // Writes the body first, filling the font, colour and list tables as it goes, then builds the
    // header from those tables and appends the body to it. A Writer is used for one call only: a
    // second call would append the body again.
    QByteArray run()
    {
        writeFrame(m_doc.rootFrame(), 0);
        QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
        head.append("{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i) {
            head.append("{");
            appendNumber(head, "f", i);
            head.append(familyKind(m_fonts[i])).append("\\fcharset0 ");
            // Font names are written in destination mode so that a ";" in a name is escaped and
            // does not end the table entry early.
            appendText(head, m_fonts[i], true);
            head.append(";}");
        }
        // The colour table starts with an empty entry, so colour 0 means the reader's default
        // colour and colorIndex numbers real colours from 1.
        head.append("}\n{\\colortbl;");
        for (const QColor& c : std::as_const(m_colors)) {
            appendNumber(head, "red", c.red());
            appendNumber(head, "green", c.green());
            appendNumber(head, "blue", c.blue());
            head.append(';');
        }
        head.append("}\n");
        writeListTables(head);
        // PageSetup values are written only rounded, with no twips() conversion, unlike the pixel
        // values elsewhere; columnEdges reads them in the same units.
        if (hasPageSetup(m_doc)) {
            const PageSetup page = pageSetup(m_doc);
            appendNumber(head, "paperw", std::lround(page.paper.width()));
            appendNumber(head, "paperh", std::lround(page.paper.height()));
            appendNumber(head, "margl", std::lround(page.margins.left()));
            appendNumber(head, "margr", std::lround(page.margins.right()));
            appendNumber(head, "margt", std::lround(page.margins.top()));
            appendNumber(head, "margb", std::lround(page.margins.bottom()));
            if (page.landscape)
                head.append("\\landscape");
        }
        // Clamped to at least 1 twip, so a zero tab distance never reaches the header as \deftab0.
        appendNumber(head, "deftab", std::max(1, twips(m_doc.defaultTextOption().tabStopDistance())));
        head.append('\n');
        head.append(m_body);
        head.append("}\n");
        return head;
    }

private:
    // Returns the font table index for a family, adding it on first use. An empty family name
    // counts as the default font, so it always maps to index 0.
    int fontIndex(const QString& family)
    {
        const QString name = family.isEmpty() ? m_defaultFont.family() : family;
        auto it = m_fontIndex.constFind(name);
        if (it != m_fontIndex.constEnd())
            return *it;
        m_fonts.append(name);
        m_fontIndex.insert(name, int(m_fonts.size() - 1));
        return int(m_fonts.size() - 1);
    }

    // Alpha is masked off, so two colours that differ only in transparency share one entry.
    // Indexes start at 1 because entry 0 of \colortbl is the empty default slot.
    int colorIndex(const QColor& color)
    {
        const QRgb rgb = color.rgb() & 0xFFFFFF;
        auto it = m_colorIndex.constFind(rgb);
        if (it != m_colorIndex.constEnd())
            return *it;
        m_colors.append(QColor(rgb));
        m_colorIndex.insert(rgb, int(m_colors.size()));
        return int(m_colors.size());
    }

    // Lists are keyed by their QTextList pointer, so each list in the document gets its own
    // 1-based number. writeListTables emits the Nth stored format with listid and ls both N, so
    // the \ls a paragraph writes matches its list override.
    int listIndex(QTextList* list)
    {
        auto it = m_listIndex.constFind(list);
        if (it != m_listIndex.constEnd())
            return *it;
        m_lists.append(list->format());
        m_listIndex.insert(list, int(m_lists.size()));
        return int(m_lists.size());
    }

    // Text with RTF escapes: Windows-1252 as \'hh, the rest as \uN with a "?" for readers without Unicode.
    // Inside the font table and list texts ";" ends an entry, so it is escaped there.
    void appendText(QByteArray& out, QStringView text, bool inDestination = false)
    {
        // Tracks where the current output line began, so long text can be broken at the 200-byte
        // mark checked below.
        qsizetype lineStart = out.size();
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            switch (c) {
            case u'\\':
                out.append("\\\\");
                break;
            case u'{':
                out.append("\\{");
                break;
            case u'}':
                out.append("\\}");
                break;
            case u'\t':
                out.append("\\tab ");
                break;
            case 0x2028:
                out.append("\\line ");
                break;
            case 0x2029:
                out.append("\\par ");
                break;
            case 0x00A0:
                out.append("\\~");
                break;
            case 0x00AD:
                out.append("\\-");
                break;
            case 0x2011:
                out.append("\\_");
                break;
            case u';':
                if (inDestination)
                    out.append("\\'3b");
                else
                    out.append(';');
                break;
            default:
                // Other control characters and the object replacement character are dropped;
                // images are written from their format in writeRuns, not from the text.
                if (c < 0x20 || c == QChar::ObjectReplacementCharacter) {
                    break;
                } else if (c < 0x80) {
                    out.append(char(c));
                } else if (const unsigned char b = unicodeToCp1252(c)) {
                    static const char hex[] = "0123456789abcdef";
                    out.append("\\'").append(hex[b >> 4]).append(hex[b & 15]);
                } else {
                    appendNumber(out, "u", c > 0x7FFF ? int(c) - 0x10000 : int(c));
                    out.append('?');
                }
            }
            // Short lines help other tools; RTF ignores the line ends inside text.
            if (out.size() - lineStart > 200 && (c == u' ' || c >= 0x80)) {
                out.append('\n');
                lineStart = out.size();
            }
        }
    }

    // Fills any property the format's font leaves unset from the document's default font.
    QFont effectiveFont(const QTextCharFormat& f) const { return f.font().resolve(m_defaultFont); }

    // Character properties over the \plain defaults, which every paragraph starts from. Runs are groups,
    // so nothing set here outlives its run.
    void appendCharProps(QByteArray& out, const QTextCharFormat& f)
    {
        const QFont font = effectiveFont(f);
        const QStringList families = font.families();
        // Uses the first of the font's family list when it has one, falling back to family();
        // either way the name is registered in the font table.
        appendNumber(out, "f", fontIndex(families.isEmpty() ? font.family() : families.first()));
        double points = font.pointSizeF();
        // Fonts sized in pixels have no point size; pixels are converted at 0.75 pt each, e.g. 16
        // px gives 12 pt, and a font with neither size gets 12 pt.
        if (points <= 0)
            points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12.0;
        // \fs is in half-points, e.g. 10.5 pt gives \fs21; the value never drops below 2.
        appendNumber(out, "fs", std::max(2L, std::lround(points * 2)));
        if (font.weight() >= QFont::DemiBold)
            out.append("\\b");
        if (font.italic())
            out.append("\\i");
        if (font.strikeOut())
            out.append("\\strike");
        // The format's underline style takes precedence; a font that is only flagged as underlined
        // is written as a single underline.
        QTextCharFormat::UnderlineStyle ul = f.underlineStyle();
        if (ul == QTextCharFormat::NoUnderline && font.underline())
            ul = QTextCharFormat::SingleUnderline;
        switch (ul) {
        case QTextCharFormat::NoUnderline:
            break;
        case QTextCharFormat::DotLine:
            out.append("\\uld");
            break;
        case QTextCharFormat::DashUnderline:
        case QTextCharFormat::DashDotLine:
        case QTextCharFormat::DashDotDotLine:
            out.append("\\uldash");
            break;
        case QTextCharFormat::WaveUnderline:
        case QTextCharFormat::SpellCheckUnderline:
            out.append("\\ulwave");
            break;
        default:
            out.append("\\ul");
            break;
        }
        if (font.capitalization() == QFont::AllUppercase)
            out.append("\\caps");
        else if (font.capitalization() == QFont::SmallCaps)
            out.append("\\scaps");
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            appendNumber(out, "cf", colorIndex(f.foreground().color()));
        // The same colour is written under both \chcbpat and \cb, so readers that know only one of
        // the two background words still show the shading.
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush) {
            const int bg = colorIndex(f.background().color());
            appendNumber(out, "chcbpat", bg);
            appendNumber(out, "cb", bg);
        }
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            out.append("\\super");
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            out.append("\\sub");
    }

    void writeImage(const QTextImageFormat& f)
    {
        // The image is looked up by the format's name in the document's resources; the resource
        // may be raw bytes, a QImage or a QPixmap.
        const QVariant res = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QByteArray data;
        QByteArray kind;
        QSize natural;
        if (res.userType() == QMetaType::QByteArray) {
            data = res.toByteArray();
            // Bytes that already start with a PNG or JPEG signature are embedded unchanged; only
            // their pixel size is read from the header.
            if (data.startsWith("\x89PNG"))
                kind = "png";
            else if (data.startsWith("\xFF\xD8\xFF"))
                kind = "jpeg";
            if (!kind.isEmpty()) {
                QBuffer buffer(&data);
                buffer.open(QIODevice::ReadOnly);
                natural = QImageReader(&buffer, kind).size();
            }
        }
        // Anything else is decoded and re-encoded as PNG. If it cannot be decoded, nothing is
        // written and the image is dropped from the output.
        if (kind.isEmpty()) {
            QImage image;
            if (res.userType() == QMetaType::QImage)
                image = res.value<QImage>();
            else if (res.userType() == QMetaType::QPixmap)
                image = res.value<QPixmap>().toImage();
            else if (res.userType() == QMetaType::QByteArray)
                image.loadFromData(res.toByteArray());
            if (image.isNull())
                return;
            data.clear();
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            kind = "png";
            natural = image.size();
        }
        // An image with no usable pixel size is skipped, which also keeps the aspect-ratio
        // divisions below from dividing by zero.
        if (!natural.isValid() || natural.isEmpty())
            return;
        double w = f.hasProperty(QTextFormat::ImageWidth) ? f.width() : -1;
        double h = f.hasProperty(QTextFormat::ImageHeight) ? f.height() : -1;
        // A missing size keeps the aspect ratio: for a 200x100 image with only a width of 50 set,
        // the height becomes 50 * 100 / 200 = 25. If neither is set, the natural pixel size is
        // used.
        if (w <= 0 && h <= 0) {
            w = natural.width();
            h = natural.height();
        } else if (w <= 0) {
            w = h * natural.width() / natural.height();
        } else if (h <= 0) {
            h = w * natural.height() / natural.width();
        }
        m_body.append(kind == "png" ? "{\\pict\\pngblip" : "{\\pict\\jpegblip");
        // \picw and \pich hold the image's own pixel size; the \goal words hold its displayed size
        // in twips.
        appendNumber(m_body, "picw", natural.width());
        appendNumber(m_body, "pich", natural.height());
        appendNumber(m_body, "picwgoal", twips(w));
        appendNumber(m_body, "pichgoal", twips(h));
        m_body.append('\n');
        const QByteArray hex = data.toHex();
        // The data is written as hex, 128 characters (64 bytes) per line.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            m_body.append(hex.constData() + i, std::min<qsizetype>(128, hex.size() - i)).append('\n');
        m_body.append('}');
    }

    // Writes each fragment of the block as a self-contained group, wrapping runs that share an
    // anchor href in one HYPERLINK field.
    void writeRuns(const QTextBlock& block)
    {
        QString href;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const QTextCharFormat f = frag.charFormat();
            const QString target = f.isAnchor() ? f.anchorHref() : QString();
            // A change of link target closes the open field (the three braces end the result
            // group, \fldrslt and \field) and opens a new one, so adjacent fragments with the same
            // href share one field.
            if (target != href) {
                if (!href.isEmpty())
                    m_body.append("}}}");
                href = target;
                if (!href.isEmpty()) {
                    QString url = href;
                    // Double quotes are percent-encoded because the URL sits inside a quoted
                    // argument of the field instruction and a raw quote would end it.
                    url.replace(QLatin1Char('"'), QLatin1String("%22"));
                    m_body.append("{\\field{\\*\\fldinst{HYPERLINK \"");
                    appendText(m_body, url);
                    m_body.append("\"}}{\\fldrslt{");
                }
            }
            if (f.isImageFormat()) {
                // Each character of an image fragment is one object replacement character, so a
                // fragment of N images with the same format writes the image N times.
                for (int i = 0; i < frag.text().size(); ++i)
                    writeImage(f.toImageFormat());
                continue;
            }
            // The space after the properties ends the last control word so that text starting with
            // a letter or digit is not read as part of it.
            m_body.append('{');
            appendCharProps(m_body, f);
            m_body.append(' ');
            appendText(m_body, frag.text());
            m_body.append('}');
        }
        if (!href.isEmpty())
            m_body.append("}}}");
    }

    void writeParagraph(const QTextBlock& block, int depth, const char* end)
    {
        const QTextBlockFormat f = block.blockFormat();
        // \plain comes right after \pard: some readers take a later \plain as leaving the table.
        m_body.append("\\pard\\plain");
        // \intbl marks the paragraph as part of a table; nested tables also need \itap with the
        // nesting depth, e.g. 2 for a table inside a cell.
        if (depth > 0)
            m_body.append("\\intbl");
        if (depth > 1)
            appendNumber(m_body, "itap", depth);
        const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignJustify)
            m_body.append("\\qj");
        else if (align & Qt::AlignHCenter)
            m_body.append("\\qc");
        else if (align & Qt::AlignRight)
            m_body.append("\\qr");
        else
            m_body.append("\\ql");
        QTextList* list = block.textList();
        // The left indent adds the block margin to the block and list indent levels times the
        // document's indent width, e.g. no margin, list indent 2 and an indent width of 40 px give
        // 80 px before conversion to twips.
        const double left = f.leftMargin() + (f.indent() + (list ? list->format().indent() : 0)) * m_doc.indentWidth();
        if (const int li = twips(left))
            appendNumber(m_body, "li", li);
        if (const int ri = twips(f.rightMargin()))
            appendNumber(m_body, "ri", ri);
        // List paragraphs get a hanging first line so the marker sits in the indent: the indent is
        // clamped to 0..360 twips and negated, e.g. a 600-twip indent gives \fi-360 and a 200-twip
        // indent gives \fi-200.
        if (list)
            appendNumber(m_body, "fi", -std::min(360, std::max(twips(left), 0)));
        else if (const int fi = twips(f.textIndent()))
            appendNumber(m_body, "fi", fi);
        if (const int sb = twips(f.topMargin()))
            appendNumber(m_body, "sb", sb);
        if (const int sa = twips(f.bottomMargin()))
            appendNumber(m_body, "sa", sa);
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // RTF counts a single line as 240, so a proportional height of 150% gives \sl360 with
            // \slmult1.
            appendNumber(m_body, "sl", std::lround(f.lineHeight() * 240 / 100));
            m_body.append("\\slmult1");
            break;
        case QTextBlockFormat::FixedHeight:
            // A negative \sl means an exact line height, while the positive value written for
            // MinimumHeight means "at least".
            appendNumber(m_body, "sl", -twips(f.lineHeight()));
            m_body.append("\\slmult0");
            break;
        case QTextBlockFormat::MinimumHeight:
            appendNumber(m_body, "sl", twips(f.lineHeight()));
            m_body.append("\\slmult0");
            break;
        default:
            break;
        }
        for (const QTextOption::Tab& tab : f.tabPositions()) {
            // Left tabs need no type word, so only right, centre and decimal tabs get one before
            // their \tx position.
            if (tab.type == QTextOption::RightTab)
                m_body.append("\\tqr");
            else if (tab.type == QTextOption::CenterTab)
                m_body.append("\\tqc");
            else if (tab.type == QTextOption::DelimiterTab)
                m_body.append("\\tqdec");
            appendNumber(m_body, "tx", twips(tab.position));
        }
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            m_body.append("\\pagebb");
        if (f.nonBreakableLines())
            m_body.append("\\keep");
        if (list) {
            const int ls = listIndex(list);
            appendNumber(m_body, "ls", ls);
            // Qt list indents start at 1 while RTF levels start at 0, so indent 1 is level 0; the
            // level is clamped to the nine levels the list table defines.
            appendNumber(m_body, "ilvl", std::clamp(list->format().indent() - 1, 0, 8));
            // The marker as plain text, for readers that do not know lists.
            m_body.append("{\\listtext");
            // The marker uses the block's own character format, so it matches the size and font of
            // the paragraph mark.
            appendCharProps(m_body, block.charFormat());
            m_body.append(' ');
            const QTextListFormat lf = list->format();
            // Bullet lists show their bullet character; numbered lists show Qt's item text, e.g.
            // "3." for the third item.
            appendText(m_body, isBullet(lf.style()) ? QString(bulletOf(lf.style())) : list->itemText(block));
            m_body.append("\\tab}");
        }
        writeRuns(block);
        // The paragraph mark carries the block's own character format (the height of an empty line).
        appendCharProps(m_body, block.charFormat());
        m_body.append(end).append('\n');
        // Page breaks after a block are written only outside tables.
        if (depth == 0 && (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter))
            m_body.append("\\page\n");
    }

    // Writes the blocks and tables of a frame; in a table cell the last block ends the cell.
    void writeFrame(QTextFrame* frame, int depth, const char* lastEnd = "\\par")
    {
        // Children are collected first so the loop below knows which item is the last one and can
        // give it lastEnd.
        struct Item {
            QTextBlock block;
            QTextFrame* frame = nullptr;
        };
        QList<Item> items;
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame())
                items.append(Item{QTextBlock(), child});
            else if (it.currentBlock().isValid() && !(it == frame->begin() && detail::leadsIntoTable(it)))
                items.append(Item{it.currentBlock(), nullptr});
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            const bool last = i == items.size() - 1;
            if (item.frame) {
                QTextTable* table = qobject_cast<QTextTable*>(item.frame);
                // Non-table frames, and tables beyond the nesting limit, are flattened: their
                // contents are written at the current depth.
                if (table && depth < kMaxNesting)
                    writeTable(table, depth + 1);
                else
                    writeFrame(item.frame, depth);
            } else {
                writeParagraph(item.block, depth, last ? lastEnd : "\\par");
            }
        }
    }

    // Returns the cumulative right edge of each column in twips, with a leading 0, so a table of N
    // columns gets N + 1 entries and \cellx for a cell is the edge after its last column.
    QList<int> columnEdges(QTextTable* table)
    {
        const QTextTableFormat tf = table->format();
        const int cols = table->columns();
        const QList<QTextLength> constraints = tf.columnWidthConstraints();
        int textWidth = kDefaultTextWidth;
        if (hasPageSetup(m_doc)) {
            const PageSetup page = pageSetup(m_doc);
            // The usable width is the paper width minus both margins, never less than 1440 twips.
            textWidth = std::max(1440, int(page.paper.width() - page.margins.left() - page.margins.right()));
        }
        QList<int> widths(cols, -1);
        int used = 0;
        int variable = 0;
        for (int c = 0; c < cols; ++c) {
            const QTextLength len = c < constraints.size() ? constraints[c] : QTextLength();
            // Fixed widths are pixels converted to twips and percentages are taken of the text
            // width; columns with any other constraint, or none, share what is left.
            if (len.type() == QTextLength::FixedLength)
                widths[c] = twips(len.rawValue());
            else if (len.type() == QTextLength::PercentageLength)
                widths[c] = int(textWidth * len.rawValue() / 100.0);
            if (widths[c] >= 0)
                used += widths[c];
            else
                ++variable;
        }
        // Example: a text width of 8640 with one 50% column and two unconstrained ones gives 4320
        // used and a share of (8640 - 4320) / 2 = 2160, so the edges are 0, 4320, 6480, 8640. A
        // share never falls below 360 twips, even when the fixed columns use up the width.
        const int share = variable ? std::max(360, (textWidth - used) / variable) : 0;
        QList<int> edges{0};
        for (int c = 0; c < cols; ++c)
            edges.append(edges.last() + std::max(15, widths[c] >= 0 ? widths[c] : share));
        return edges;
    }

    void appendBorder(QByteArray& out, const char* side, double width, QTextFrameFormat::BorderStyle style,
                      const QBrush& brush)
    {
        // Zero-width or styleless borders write nothing, so that side of the cell keeps no border.
        if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
            return;
        out.append("\\clbrdr").append(side);
        switch (style) {
        case QTextFrameFormat::BorderStyle_Double:
            out.append("\\brdrdb");
            break;
        case QTextFrameFormat::BorderStyle_Dotted:
            out.append("\\brdrdot");
            break;
        case QTextFrameFormat::BorderStyle_Dashed:
        case QTextFrameFormat::BorderStyle_DotDash:
        case QTextFrameFormat::BorderStyle_DotDotDash:
            out.append("\\brdrdash");
            break;
        case QTextFrameFormat::BorderStyle_Inset:
            out.append("\\brdrinset");
            break;
        case QTextFrameFormat::BorderStyle_Outset:
            out.append("\\brdroutset");
            break;
        default:
            out.append("\\brdrs");
            break;
        }
        // The width is at least 1 twip, so a border thinner than half a twip still shows.
        appendNumber(out, "brdrw", std::max(1, twips(width)));
        if (brush.style() != Qt::NoBrush)
            appendNumber(out, "brdrcf", colorIndex(brush.color()));
    }

    // Writes \trowd and one cell definition per cell starting in this row; the caller places it
    // before the row's cells or, for nested tables, inside \nesttableprops.
    void appendRowDef(QByteArray& out, QTextTable* table, int row, const QList<int>& edges)
    {
        const QTextTableFormat tf = table->format();
        const int pad = twips(tf.cellPadding());
        out.append("\\trowd");
        appendNumber(out, "trgaph", pad);
        out.append("\\trleft0");
        for (const char* side : {"l", "t", "r", "b"}) {
            out.append("\\trpadd").append(side).append(QByteArray::number(pad));
            // Each \trpadd value is paired with its unit word for the same side; without the unit
            // word some readers ignore the padding.
            out.append("\\trpaddf").append(side).append('3');
        }
        const Qt::Alignment align = tf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out.append("\\trqc");
        else if (align & Qt::AlignRight)
            out.append("\\trqr");
        if (row < tf.headerRowCount())
            out.append("\\trhdr");
        const bool collapse = tf.borderCollapse();
        const double tableBorder = tf.border();
        const QTextFrameFormat::BorderStyle tableStyle =
            tf.hasProperty(QTextFormat::FrameBorderStyle) ? tf.borderStyle() : QTextFrameFormat::BorderStyle_Solid;
        for (int c = 0; c < table->columns();) {
            const QTextTableCell cell = table->cellAt(row, c);
            const int span = std::max(1, cell.columnSpan());
            // A cell whose top row is above this one is covered by a vertical span and continues
            // the merge; the top cell of a span of more than one row starts it.
            if (cell.row() != row)
                out.append("\\clvmrg");
            else if (cell.rowSpan() > 1)
                out.append("\\clvmgf");
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
                out.append("\\clvertalc");
            else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
                out.append("\\clvertalb");
            // A cell side without its own border takes the table's (Qt draws the grid with it).
            struct Side {
                const char* name;
                QTextFormat::Property width, style, brush;
            };
            // The order of this array is the order in which the cell's border words are written:
            // top, left, bottom, right.
            static const Side sides[] = {
                {"t", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                 QTextFormat::TableCellTopBorderBrush},
                {"l", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                 QTextFormat::TableCellLeftBorderBrush},
                {"b", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                 QTextFormat::TableCellBottomBorderBrush},
                {"r", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
                 QTextFormat::TableCellRightBorderBrush},
            };
            for (const Side& s : sides) {
                const bool own = cf.hasProperty(s.width);
                // A side without its own width takes the table border width, and a side without
                // its own style takes the table style, or solid if the table sets none.
                const double width = own ? cf.doubleProperty(s.width) : (collapse || tableBorder > 0 ? tableBorder : 0);
                const auto style =
                    cf.hasProperty(s.style) ? QTextFrameFormat::BorderStyle(cf.intProperty(s.style)) : tableStyle;
                QBrush brush = cf.hasProperty(s.brush) ? cf.brushProperty(s.brush) : tf.borderBrush();
                // A border with no brush is drawn in black, so appendBorder always gets a colour
                // for \brdrcf.
                if (brush.style() == Qt::NoBrush)
                    brush = QBrush(Qt::black);
                appendBorder(out, s.name, width, style, brush);
            }
            if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
                appendNumber(out, "clcbpat", colorIndex(cf.background().color()));
            // A cell spanning columns gets one definition ending at the edge after its last
            // column, e.g. a span of 2 starting at column 0 ends at edges[2]; the index is clamped
            // to the last edge.
            appendNumber(out, "cellx", edges[std::min(c + span, int(edges.size()) - 1)]);
            c += span;
        }
    }

    void writeTable(QTextTable* table, int depth)
    {
        // Column edges are computed once for the whole table and reused for every row.
        const QList<int> edges = columnEdges(table);
        for (int r = 0; r < table->rows(); ++r) {
            QByteArray def;
            appendRowDef(def, table, r, edges);
            // A top-level row definition comes before its cells; a nested one is kept in def and
            // written after the cells inside \nesttableprops, as nested rows require.
            if (depth == 1)
                m_body.append(def).append('\n');
            const char* cellEnd = depth == 1 ? "\\cell" : "\\nestcell";
            for (int c = 0; c < table->columns();) {
                const QTextTableCell cell = table->cellAt(r, c);
                // The column counter moves past the whole span before the cell is written, so a
                // cell spanning columns is written once.
                c += std::max(1, cell.columnSpan());
                if (cell.row() != r) {
                    // Covered by a cell above: an empty cell continues the vertical merge.
                    m_body.append("\\pard\\plain\\intbl");
                    if (depth > 1)
                        appendNumber(m_body, "itap", depth);
                    m_body.append(' ').append(cellEnd).append('\n');
                    continue;
                }
                writeCellContents(cell, depth, cellEnd);
            }
            if (depth == 1) {
                // The row's definition stays in force until \row; repeating it here would confuse older readers.
                m_body.append("\\pard\\plain\\intbl\\row\n");
            } else {
                m_body.append("\\pard\\plain\\intbl");
                appendNumber(m_body, "itap", depth);
                // The \nonesttables group gives readers that skip nested tables a paragraph break
                // in place of the nested row.
                m_body.append("{\\*\\nesttableprops").append(def).append("\\nestrow}{\\nonesttables\\par}\n");
            }
        }
        // Resets the paragraph properties so the paragraph after the table is not read as part of
        // it.
        m_body.append("\\pard\n");
    }

    // Writes the blocks and frames of one cell, making sure the cell is always closed with exactly
    // one cellEnd.
    void writeCellContents(const QTextTableCell& cell, int depth, const char* cellEnd)
    {
        struct Item {
            QTextBlock block;
            QTextFrame* frame = nullptr;
        };
        QList<Item> items;
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame())
                items.append(Item{QTextBlock(), child});
            else if (it.currentBlock().isValid() && !(it == cell.begin() && detail::leadsIntoTable(it)))
                items.append(Item{it.currentBlock(), nullptr});
        }
        // An empty cell still needs its end mark, or every later cell in the row would move one
        // column left.
        if (items.isEmpty()) {
            m_body.append("\\pard\\plain\\intbl ").append(cellEnd).append('\n');
            return;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            const bool last = i == items.size() - 1;
            if (item.frame) {
                QTextTable* inner = qobject_cast<QTextTable*>(item.frame);
                if (inner && depth < kMaxNesting)
                    writeTable(inner, depth + 1);
                else
                    writeFrame(item.frame, depth);
                // A table or frame as the last item does not end the cell by itself, so an empty
                // paragraph carries the cell end after it.
                if (last)
                    m_body.append("\\pard\\plain\\intbl ").append(cellEnd).append('\n');
            } else {
                writeParagraph(item.block, depth, last ? cellEnd : "\\par");
            }
        }
    }

    // Writes the list table and list override table from the formats registered by listIndex; it
    // must run after the body, since only then are all lists known.
    void writeListTables(QByteArray& out)
    {
        if (m_lists.isEmpty())
            return;
        out.append("{\\*\\listtable\n");
        for (int i = 0; i < m_lists.size(); ++i) {
            const QTextListFormat& lf = m_lists[i];
            const int nfc = nfcOf(lf.style());
            // The start number comes from a custom property defined in rtfcommon, defaulting to 1.
            const int start =
                lf.hasProperty(detail::kListStartProperty) ? lf.intProperty(detail::kListStartProperty) : 1;
            out.append("{\\list\\listtemplateid").append(QByteArray::number(i + 1)).append("\\listhybrid\n");
            // Every list gets nine identical levels, the full range the \ilvl values written by
            // writeParagraph can select.
            for (int level = 0; level < 9; ++level) {
                out.append("{\\listlevel");
                appendNumber(out, "levelnfc", nfc);
                appendNumber(out, "levelnfcn", nfc);
                out.append("\\leveljc0\\leveljcn0\\levelfollow0");
                appendNumber(out, "levelstartat", start);
                out.append("{\\leveltext");
                // Bullet level text is one character long: the \'01 length byte followed by the
                // bullet, with no number placeholder.
                if (nfc == 23) {
                    out.append("\\'01");
                    appendText(out, QString(bulletOf(lf.style())), true);
                    out.append(";}{\\levelnumbers;}");
                } else {
                    // Prefix and suffix are capped at 8 characters, so the length byte stays
                    // small, e.g. no prefix and suffix "." give a length of 2, written as \'02.
                    const QString prefix = lf.numberPrefix().left(8);
                    const QString suffix = numberSuffix(lf).left(8);
                    static const char hex[] = "0123456789abcdef";
                    const int len = int(prefix.size() + 1 + suffix.size());
                    out.append("\\'").append(hex[len >> 4]).append(hex[len & 15]);
                    appendText(out, prefix, true);
                    // The \'0N placeholder stands for the number of level N, which here is the
                    // level itself, from \'00 to \'08.
                    out.append("\\'0").append(char('0' + level));
                    appendText(out, suffix, true);
                    // \levelnumbers gives the 1-based offset of the placeholder in the level text,
                    // i.e. one past the prefix, e.g. \'01 when there is no prefix.
                    const int at = int(prefix.size()) + 1;
                    out.append(";}{\\levelnumbers\\'").append(hex[at >> 4]).append(hex[at & 15]).append(";}");
                }
                // Each level hangs its marker by 360 twips and indents 360 twips further than the
                // level before, e.g. level 2 uses \li1080.
                appendNumber(out, "fi", -360);
                appendNumber(out, "li", 360 * (level + 1));
                out.append("}\n");
            }
            out.append("{\\listname ;}");
            appendNumber(out, "listid", i + 1);
            out.append("}\n");
        }
        out.append("}\n{\\*\\listoverridetable");
        // Each override maps \ls i + 1 to list i + 1 with no changes, so the \ls numbers written
        // by writeParagraph reach the matching list.
        for (int i = 0; i < m_lists.size(); ++i) {
            out.append("{\\listoverride");
            appendNumber(out, "listid", i + 1);
            out.append("\\listoverridecount0");
            appendNumber(out, "ls", i + 1);
            out.append('}');
        }
        out.append("}\n");
    }

    const QTextDocument& m_doc;
    const QFont m_defaultFont;
    // Filled by writeFrame during run(), before the header that precedes it is built.
    QByteArray m_body;
    // The position of a family in this list is its \f number; m_fontIndex maps each name back to
    // that position.
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    // Entry i here is colour number i + 1 in \colortbl, since slot 0 is the empty default entry.
    QList<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    // Holds a copy of each list's format in order of first use; entry i becomes list i + 1.
    QList<QTextListFormat> m_lists;
    QHash<QTextList*, int> m_listIndex;
};

}  // namespace

// Each call builds a new Writer, so the font, colour and list tables start empty for every
// document.
QByteArray write(const QTextDocument& doc) { return Writer(doc).run(); }

}  // namespace richtext
