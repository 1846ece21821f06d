/*
 * Renders a QTextDocument as lines of text so two documents can be compared line by line. The
 * output is an optional page line, then for each paragraph a P line with its block format and one
 * indented line per fragment, and for each table a T line followed by C lines for its cells, whose
 * contents are indented further. Describer walks the frame tree recursively from the root frame,
 * appending to its shared out list and numbering text lists in the order they are first met. The
 * remaining functions build test inputs and run external programs.
 */
#include "describe.h"

#include "platform/richtext/richtext.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Rounds to two decimals and drops trailing zeros, so tiny floating-point differences vanish:
// 12.3456 gives qRound(1234.56) = 1235, then 12.35, and 10.0 prints as 10.
QString num(double v) { return QString::number(qRound(v * 100) / 100.0); }

// The has flag separates a brush never set on the format from one set explicitly; an unset
// property and a NoBrush brush both print as a dash, anything else as #rrggbb.
QString colour(const QBrush& b, bool has)
{
    return has && b.style() != Qt::NoBrush ? b.color().name() : QStringLiteral("-");
}

QString charDesc(const QTextDocument& doc, const QTextCharFormat& f)
{
    // Resolving against the document's default font fills in every attribute the format leaves
    // unset, so default text and text naming the same font describe alike. A font sized in pixels
    // has no point size, and 0.75 converts pixels to points at 96 dpi, so 16 px shows as 12.
    const QFont font = f.font().resolve(doc.defaultFont());
    double size = font.pointSizeF();
    if (size <= 0)
        size = font.pixelSize() * 0.75;
    QStringList parts{font.families().value(0, font.family()), num(size)};
    if (font.weight() >= QFont::DemiBold)
        parts << QStringLiteral("b");
    if (font.italic())
        parts << QStringLiteral("i");
    if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("u%1").arg(int(f.underlineStyle()));
    if (font.strikeOut())
        parts << QStringLiteral("s");
    if (font.capitalization() != QFont::MixedCase)
        parts << QStringLiteral("caps%1").arg(int(font.capitalization()));
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    parts << QStringLiteral("fg=") + colour(f.foreground(), f.hasProperty(QTextFormat::ForegroundBrush));
    parts << QStringLiteral("bg=") + colour(f.background(), f.hasProperty(QTextFormat::BackgroundBrush));
    if (f.isAnchor())
        parts << QStringLiteral("href=") + f.anchorHref();
    return parts.join(QLatin1Char(' '));
}

QString imageDesc(const QTextDocument& doc, const QTextImageFormat& f)
{
    const QVariant res = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage image;
    if (res.userType() == QMetaType::QImage)
        image = res.value<QImage>();
    else
        image.loadFromData(res.toByteArray());
    // Converting to one pixel format makes the hash depend only on the pixels, not on how they
    // were stored; a picture that failed to load stays null and shows as 0x0.
    image = image.convertToFormat(QImage::Format_RGB32);
    const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    // Only the first eight hex digits of the MD5 are kept, enough to tell pictures apart in a
    // diff; the shown size is the one set on the format, which may differ from the pixel size.
    return QStringLiteral("image %1x%2 shown %3x%4 %5")
        .arg(image.width())
        .arg(image.height())
        .arg(num(f.width()), num(f.height()),
             QString::fromLatin1(QCryptographicHash::hash(pixels, QCryptographicHash::Md5).toHex().left(8)));
}

// Carries the document, the list numbering and the output lines through the recursive walk; lists
// maps each QTextList to 1, 2, ... in order of first appearance, so ids do not depend on pointer
// values.
struct Describer {
    const QTextDocument& doc;
    QHash<QTextList*, int> lists;
    QStringList out;

    void block(const QTextBlock& b, const QString& indent)
    {
        const QTextBlockFormat f = b.blockFormat();
        QStringList p;
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        // Justify is tested first, then centre, then right; any other horizontal alignment,
        // including none, prints as L.
        p << (a & Qt::AlignJustify   ? QStringLiteral("J")
              : a & Qt::AlignHCenter ? QStringLiteral("C")
              : a & Qt::AlignRight   ? QStringLiteral("R")
                                     : QStringLiteral("L"));
        p << QStringLiteral("margins=%1,%2,%3,%4 ti=%5")
                 .arg(num(f.leftMargin()), num(f.topMargin()), num(f.rightMargin()), num(f.bottomMargin()),
                      num(f.textIndent()));
        if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
            p << QStringLiteral("lh=%1:%2").arg(f.lineHeightType()).arg(num(f.lineHeight()));
        for (const QTextOption::Tab& t : f.tabPositions())
            p << QStringLiteral("tab=%1:%2").arg(t.type).arg(num(t.position));
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            p << QStringLiteral("pagebreak");
        if (f.nonBreakableLines())
            p << QStringLiteral("keep");
        if (QTextList* list = b.textList()) {
            // The first block met in a list fixes its number and later items reuse it, so two
            // separate lists show as list1 and list2.
            if (!lists.contains(list))
                lists.insert(list, int(lists.size()) + 1);
            const QTextListFormat lf = list->format();
            p << QStringLiteral("list%1 style=%2 level=%3 marker=%4")
                     .arg(lists.value(list))
                     .arg(lf.style())
                     .arg(lf.indent())
                     .arg(list->itemText(b));
        }
        p << QStringLiteral("mark=[%1]").arg(charDesc(doc, b.charFormat()));
        out << indent + QStringLiteral("P ") + p.join(QLatin1Char(' '));
        // Each fragment is a run of text with one format; an inline picture is a fragment with an
        // image format and is described by imageDesc instead of by its text.
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.charFormat().isImageFormat())
                out << indent + QStringLiteral("  ") + imageDesc(doc, frag.charFormat().toImageFormat());
            else
                out << indent + QStringLiteral("  \"%1\" [%2]").arg(frag.text(), charDesc(doc, frag.charFormat()));
        }
    }

    void table(QTextTable* t, const QString& indent)
    {
        const QTextTableFormat tf = t->format();
        QStringList widths;
        for (const QTextLength& l : tf.columnWidthConstraints())
            widths << QStringLiteral("%1:%2").arg(l.type()).arg(num(l.rawValue()));
        out << indent + QStringLiteral("T %1x%2 widths=%3 padding=%4 header=%5 align=%6")
                            .arg(t->rows())
                            .arg(t->columns())
                            .arg(widths.join(QLatin1Char(',')), num(tf.cellPadding()))
                            .arg(tf.headerRowCount())
                            .arg(int(tf.alignment() & Qt::AlignHorizontal_Mask));
        // Visits every grid position; a position covered by a spanning cell returns a cell whose
        // row or column differs, so each cell is reported once, at its top-left corner.
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                QStringList borders;
                const QTextFormat::Property props[4][3] = {
                    {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                     QTextFormat::TableCellTopBorderBrush},
                    {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                     QTextFormat::TableCellLeftBorderBrush},
                    {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                     QTextFormat::TableCellBottomBorderBrush},
                    {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
                     QTextFormat::TableCellRightBorderBrush},
                };
                for (const auto& side : props) {
                    // A side without its own border shows the table's border as a plain line.
                    const double w = cf.hasProperty(side[0]) ? cf.doubleProperty(side[0]) : tf.border();
                    const int style = cf.hasProperty(side[1]) ? cf.intProperty(side[1])
                                      : tf.hasProperty(QTextFormat::FrameBorderStyle)
                                          ? tf.borderStyle()
                                          : QTextFrameFormat::BorderStyle_Solid;
                    const QBrush brush = cf.hasProperty(side[2]) ? cf.brushProperty(side[2]) : tf.borderBrush();
                    // A side falls back to the table's width, then to the table's frame border
                    // style if set, otherwise solid, and to the table's brush. A side with zero
                    // width or style None prints as none; otherwise width/style/colour, with a
                    // missing brush shown as black. With a table border of 1 and no cell
                    // properties, every side shows width 1, the solid style and #000000.
                    borders << (w > 0 && style != QTextFrameFormat::BorderStyle_None
                                    ? QStringLiteral("%1/%2/%3")
                                          .arg(num(w))
                                          .arg(style)
                                          .arg(brush.style() == Qt::NoBrush ? QStringLiteral("#000000")
                                                                            : brush.color().name())
                                    : QStringLiteral("none"));
                }
                out << indent + QStringLiteral(" C %1,%2 span=%3x%4 bg=%5 valign=%6 borders=%7")
                                    .arg(r)
                                    .arg(c)
                                    .arg(cell.rowSpan())
                                    .arg(cell.columnSpan())
                                    .arg(colour(cf.background(), cf.hasProperty(QTextFormat::BackgroundBrush)))
                                    .arg(cf.verticalAlignment())
                                    .arg(borders.join(QLatin1Char(' ')));
                // Cell contents are frames and blocks like the document's own, so they go back
                // through item with three more spaces of indent.
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
                    item(it, indent + QStringLiteral("   "));
            }
    }

    void item(QTextFrame::iterator it, const QString& indent)
    {
        // Tables get their own lines; any other child frame is flattened into its blocks at the
        // same indent and adds no line of its own.
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                table(t, indent);
            else
                for (QTextFrame::iterator i = child->begin(); !i.atEnd(); ++i)
                    item(i, indent);
        } else {
            block(it.currentBlock(), indent);
        }
    }
};

}  // namespace

QTextFragment fragmentWith(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment();
    return {};
}

QString describe(const QTextDocument& doc)
{
    Describer d{doc, {}, {}};
    if (richtext::hasPageSetup(doc)) {
        const richtext::PageSetup p = richtext::pageSetup(doc);
        d.out << QStringLiteral("page %1x%2 margins %3,%4,%5,%6 landscape=%7")
                     .arg(num(p.paper.width()), num(p.paper.height()), num(p.margins.left()), num(p.margins.top()),
                          num(p.margins.right()), num(p.margins.bottom()))
                     .arg(p.landscape);
    }
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        d.item(it, QString());
    return d.out.join(QLatin1Char('\n'));
}

// White canvas with the top-left quarter red and the rest of the bottom-right blue; width - width
// / 2 covers odd sizes, so a width of 5 gives 2 red columns and 3 blue ones.
QByteArray pictureBytes(const char* format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::blue);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray dataFile(const QString& name)
{
    // CLINICA_SOURCE_DIR is pasted before the literal, so the path is fixed when the tests are
    // built.
    QFile f(QStringLiteral(CLINICA_SOURCE_DIR "/tests/platform/richtext/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool haveTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

QByteArray runTool(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess p;
    p.start(program, arguments);
    // Ten seconds to start and sixty to finish; closing the write channel gives the program end of
    // input. A timeout, a crash or a nonzero exit code all give an empty array, the same as a
    // program that prints nothing.
    if (!p.waitForStarted(10000))
        return {};
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}
