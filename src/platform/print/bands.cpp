/*
 * Lays out banded reports on a Canvas. A Band holds named labels, pictures and lines positioned in
 * 96-dpi pixels. On every page BandReport draws the header band at the top margin and the footer
 * band just above the bottom margin. It also draws the detail band, then an optional rich text
 * that flows over as many pages as it needs. printDetail cuts that text after whole lines and
 * records the height of each page's slice. displayLines and fitsBox measure plain text against a
 * width or a box without drawing it.
 */
#include "platform/print/bands.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <stdexcept>

namespace print {

// Returns the stored item so the caller can adjust it; a later addition to items may invalidate
// the reference.
BandItem& Band::label(const QString& name, const QRectF& rect, const QFont& font, const QString& text,
                      Qt::Alignment align)
{
    BandItem it;
    it.kind = BandItem::Kind::Label;
    it.name = name;
    it.rect = rect;
    it.font = font;
    it.text = text;
    it.align = align;
    items.push_back(it);
    return items.back();
}

BandItem& Band::picture(const QString& name, const QRectF& rect, const QImage& image)
{
    BandItem it;
    it.kind = BandItem::Kind::Picture;
    it.name = name;
    it.rect = rect;
    it.image = image;
    items.push_back(it);
    return items.back();
}

BandItem& Band::line(const QString& name, const QRectF& rect)
{
    BandItem it;
    it.kind = BandItem::Kind::Line;
    it.name = name;
    it.rect = rect;
    items.push_back(it);
    return items.back();
}

// The first item with that name wins. Throws where find returns null.
BandItem& Band::item(const QString& name)
{
    for (auto& it : items)
        if (it.name == name)
            return it;
    throw std::out_of_range(("no band item " + name).toStdString());
}

const BandItem* Band::find(const QString& name) const
{
    for (const auto& it : items)
        if (it.name == name)
            return &it;
    return nullptr;
}

BandReport::BandReport()
{
    setPageSize(QPageSize(QPageSize::A4));
    setMargins(1, 1, 1, 1);
    onPageHeader = [this](Canvas& c) { drawBand(c, header, c.topMargin()); };
    onPageFooter = [this](Canvas& c) {
        drawBand(c, footer, c.pageHeight() - c.bottomMargin() - pxToCm(footer.height));
    };
    onPrint = [this](Canvas& c) { printDetail(c); };
}

void BandReport::setText(std::unique_ptr<QTextDocument> doc, const QRectF& rect)
{
    text = std::move(doc);
    textRect = rect;
}

// Item rects are relative to the band, in pixels; each is converted with pxToCm and shifted by the
// left margin and the band's top.
void BandReport::drawBand(Canvas& c, const Band& band, double topCm)
{
    const double left = c.leftMargin();
    for (const BandItem& it : band.items) {
        if (!it.visible)
            continue;
        const QRectF r(left + pxToCm(it.rect.x()), topCm + pxToCm(it.rect.y()), pxToCm(it.rect.width()),
                       pxToCm(it.rect.height()));
        switch (it.kind) {
        case BandItem::Kind::Label:
            if (it.text.isEmpty())
                break;
            // The item's font goes to the canvas before textWidth below measures with it.
            c.setFont(it.font.family(), it.font.pointSizeF());
            c.setBold(it.font.bold());
            c.setItalic(it.font.italic());
            c.setUnderline(it.font.underline());
            // Labels print whole, as a designer's auto-sized labels do; only wrapping ones keep their box.
            c.textBox(it.wrap ? r
                              : QRectF(r.topLeft(), QSizeF(qMax(r.width(), c.textWidth(it.text) + 0.05),
                                                           qMax(r.height(), c.lineHeight()))),
                      it.text, it.align, it.wrap);
            break;
        case BandItem::Kind::Picture:
            c.picture(r, it.image);
            break;
        case BandItem::Kind::Line:
            c.line(r.left(), r.top(), r.right(), r.bottom());
            break;
        }
    }
}

// Returns the bottom of every laid-out line in document pixels, sorted, so printDetail can search
// for the last line ending before a cut. For example, two one-line blocks 20 px high with no
// spacing give {20, 40}.
std::vector<double> lineBreaks(QTextDocument& doc)
{
    std::vector<double> out;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF br = layout->blockBoundingRect(b);
        const QTextLayout* tl = b.layout();
        if (!tl)
            continue;
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            out.push_back(br.top() + l.y() + l.height());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Slices are measured in document pixels. The first page's room is reduced by the text's offset
// inside the detail band; later pages start at offset 0. m_slices is rebuilt on each call with one
// height per page.
void BandReport::printDetail(Canvas& c)
{
    m_slices.clear();
    const double detailTop = c.topMargin() + pxToCm(header.height);
    drawBand(c, detail, detailTop);
    if (!text)
        return;
    // A fixed 96 dpi layout, whatever the screen, so the text breaks as on the designer's page.
    static QImage device(1, 1, QImage::Format_RGB32);
    text->documentLayout()->setPaintDevice(&device);
    text->setDocumentMargin(0);
    text->setTextWidth(textRect.width());
    const double total = text->size().height();
    const std::vector<double> breaks = lineBreaks(*text);
    double start = 0;
    double topPx = textRect.y();
    for (;;) {
        const double footerTop = c.pageHeight() - c.bottomMargin() - pxToCm(footer.height);
        // For example, with footerTop 27.7 cm and detailTop 3 cm: 24.7 × 96 / 2.54 ≈ 933.5 px,
        // less a topPx of 40, leaves 893.5 px of text on the first page.
        const double room = (footerTop - detailTop) * 96.0 / 2.54 - topPx;
        double end = start + room;
        if (end < total) {
            // Cut after the last whole line that fits; a line taller than the room is cut where it must.
            auto it = std::upper_bound(breaks.begin(), breaks.end(), end + 0.01);
            // The 0.01 tolerance absorbs rounding. When no line break lies past start, no whole
            // line fits, and the cut stays at start + room.
            if (it != breaks.begin() && *(it - 1) > start + 0.01)
                end = *(it - 1);
        } else {
            end = total;
        }
        m_slices.push_back(end - start);
        // Without a painter only the slice heights are computed, though the page breaks still
        // happen.
        if (QPainter* p = c.painter()) {
            p->save();
            // The painter moves in device dots to the text's corner, then scales so one document
            // pixel spans 2.54/96 cm, then shifts up by start so the slice's top lands at that
            // corner.
            p->translate((c.leftMargin() + pxToCm(textRect.x())) * c.dotsPerCmX(),
                         (detailTop + pxToCm(topPx)) * c.dotsPerCmY());
            p->scale(c.dotsPerCmX() * 2.54 / 96.0, c.dotsPerCmY() * 2.54 / 96.0);
            p->translate(0, -start);
            // The painter clips at the slice; the layout gets a slightly smaller one, so the lines that
            // only touch the cut are not drawn (and their text written) on both pages.
            const QRectF slice(0, start, textRect.width(), end - start);
            p->setClipRect(slice, Qt::IntersectClip);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = slice.adjusted(0, 0.5, 0, -0.5);
            ctx.palette.setColor(QPalette::Text, Qt::black);
            // A paragraph cut by the start of the slice: the layout would draw again the line above the
            // cut, so its lines below the cut are drawn here one by one and the layout starts after it.
            for (QTextBlock b = text->begin(); b.isValid(); b = b.next()) {
                const QRectF br = text->documentLayout()->blockBoundingRect(b);
                // Only a block that begins above start and ends below it is handled here.
                if (br.top() >= start - 0.01 || br.bottom() <= start + 0.01)
                    continue;
                const QTextLayout* tl = b.layout();
                // origem places the block's lines at the block's position in the document.
                const QPointF origem = br.topLeft() - tl->boundingRect().topLeft();
                for (int i = 0; i < tl->lineCount(); ++i) {
                    const QTextLine l = tl->lineAt(i);
                    const double topo = origem.y() + l.y();
                    if (topo >= start - 0.01 && topo + l.height() <= end + 0.01)
                        l.draw(p, origem);
                }
                // The layout's clip then starts below the cut block, so draw() does not repeat its
                // upper lines.
                ctx.clip.setTop(qMax(ctx.clip.top(), br.bottom() + 0.5));
            }
            // An empty clip means the cut block filled the whole slice.
            if (ctx.clip.height() > 0)
                text->documentLayout()->draw(p, ctx);
            p->restore();
        }
        if (end >= total - 0.01)
            break;
        start = end;
        // Pages after the first start the text right at the detail band's top.
        topPx = 0;
        c.newPage();
    }
}

// For count ≥ 0, returns exactly count lines. Paragraphs are wrapped at width in the given font,
// each line is trimmed, and blank paragraphs stay as empty lines. Extra lines are dropped and
// short results are padded with empty strings; e.g. count 3 for "a\n\nb" gives "a", "", "b".
QStringList displayLines(const QString& text, const QFont& font, double width, int count)
{
    QStringList lines;
    QString all = text;
    all.remove(QLatin1Char('\r'));
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        if (lines.size() >= count)
            break;
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            lines << paragraph.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
    }
    while (lines.size() > count)
        lines.removeLast();
    while (lines.size() < count)
        lines << QString();
    return lines;
}

// Counts wrapped lines at each resolution, ignoring trailing blank paragraphs. It then compares
// lines × line spacing with the box height plus 0.5 px, both scaled; e.g. at 300 dpi a 100 px box
// allows about 314 device pixels.
bool fitsBox(const QString& text, const QFont& font, const QRectF& box)
{
    QString all = text;
    all.remove(QLatin1Char('\r'));
    QStringList paragraphs = all.split(QLatin1Char('\n'));
    while (!paragraphs.isEmpty() && paragraphs.last().trimmed().isEmpty())
        paragraphs.removeLast();
    // Font metrics round to the device's pixels, so the same text stands taller on some devices than
    // on others: it must fit at the resolutions of the screen, of printers and of PDF files.
    for (const int dpi : {96, 300, 600, 1200}) {
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        const double scale = dpi / 96.0;
        const QFontMetricsF metrics(font, &device);
        int lines = 0;
        for (const QString& paragraph : paragraphs) {
            if (paragraph.isEmpty()) {
                ++lines;
                continue;
            }
            QTextLayout layout(paragraph, font, &device);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                // The width is scaled like the height so the wrap matches what that device would
                // lay out.
                l.setLineWidth(box.width() * scale);
                ++lines;
            }
            layout.endLayout();
        }
        if (lines * metrics.lineSpacing() > (box.height() + 0.5) * scale)
            return false;
    }
    return true;
}

}  // namespace print
