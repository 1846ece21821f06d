/*
 * Draws a Report page by page through a Canvas, a cursor in centimetres from the paper's corner
 * that prints text, moves down line by line and breaks pages at the bottom margin, calling the
 * report's page header and footer handlers around each page. Report::render runs onPrint twice:
 * first on a Canvas without painter to count the pages, then with a real QPainter and that total,
 * so both passes must follow the same flow. Text printed with print() moves the cursor lazily: its
 * width is added to x only when a later call settles it.
 */
#include "platform/print/report.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace print {

Report::Report() : m_size(defaultPaper()) { setTitle(QStringLiteral("Relatório")); }

void Report::setMargins(double left, double top, double right, double bottom)
{
    m_margins = QMarginsF(left, top, right, bottom);
}

// An unknown name keeps the current paper and returns false.
bool Report::selectPaper(const QString& name)
{
    const auto p = paperNamed(name);
    if (!p)
        return false;
    m_size = *p;
    return true;
}

// Margins are kept in centimetres and turned into millimetres here: a left margin of 1.5 becomes
// 15 mm.
QPageLayout Report::pageLayout() const
{
    QPageLayout l(m_size, m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    l.setMode(QPageLayout::FullPageMode);
    l.setMargins(
        QMarginsF(m_margins.left() * 10, m_margins.top() * 10, m_margins.right() * 10, m_margins.bottom() * 10));
    return l;
}

// The counting pass draws nothing, since every drawing call returns without a painter; it never
// asks the device for a new page and skips pageStarted. Its last page number becomes the total
// handed to the painting pass. Returns 0 when the painter cannot begin on the device.
int Report::render(QPagedPaintDevice& device)
{
    int total = 0;
    {
        Canvas counting(*this, device, nullptr, 0);
        counting.beginPage(true);
        // Without onPrint one page is still produced, with its header and footer.
        if (onPrint)
            onPrint(counting);
        counting.endPage();
        total = counting.m_page;
    }
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    Canvas canvas(*this, device, &painter, total);
    canvas.beginPage(true);
    if (onPrint)
        onPrint(canvas);
    canvas.endPage();
    painter.end();
    return canvas.m_page;
}

// Dpi and font metrics come from the device, so widths and line heights match what is drawn; page
// width and height are the full paper in centimetres (millimetres divided by 10).
Canvas::Canvas(Report& report, QPagedPaintDevice& device, QPainter* painter, int total)
    : m_report(report),
      m_device(device),
      m_painter(painter),
      m_dpiX(device.logicalDpiX()),
      m_dpiY(device.logicalDpiY()),
      m_metrics(QFont(), &device),
      m_margins(report.margins()),
      m_total(total),
      m_font(print::font(QStringLiteral("Arial"), 10))
{
    const QRectF full = report.pageLayout().fullRect(QPageLayout::Millimeter);
    m_pageW = full.width() / 10.0;
    m_pageH = full.height() / 10.0;
    applyFont();
}

void Canvas::applyFont()
{
    // Pending text is measured with the old font before the metrics change; otherwise its advance
    // would use the new font's widths.
    settle();
    m_metrics = QFontMetricsF(m_font, &m_device);
    if (m_painter)
        m_painter->setFont(m_font);
}

// A size of zero or less is ignored entirely, family included; a new family also resets the colour
// to black.
void Canvas::setFont(const QString& family, double points)
{
    if (points <= 0)
        return;
    m_font = print::font(family, points);
    m_color = Qt::black;
    applyFont();
}

void Canvas::setFontSize(double points)
{
    if (points <= 0)
        return;
    m_font.setPointSizeF(points);
    applyFont();
}

void Canvas::setBold(bool on)
{
    m_font.setBold(on);
    applyFont();
}

void Canvas::setItalic(bool on)
{
    m_font.setItalic(on);
    applyFont();
}

void Canvas::setUnderline(bool on)
{
    m_font.setUnderline(on);
    applyFont();
}

// Drops pending text, so its width is not added to the new x.
void Canvas::moveTo(double x, double y)
{
    m_pending.clear();
    m_x = x;
    m_y = y;
}

// Example: print("Total") at x 2 cm, with the text 1.2 cm wide, leaves x at 2 until settle adds
// 1.2, giving 3.2. It is const so that readers such as x() can call it, which means the fields it
// changes must be mutable.
void Canvas::settle() const
{
    if (m_pending.isEmpty())
        return;
    m_x += textWidth(m_pending);
    m_pending.clear();
}

double Canvas::x() const
{
    settle();
    return m_x;
}

double Canvas::lineHeight() const { return m_metrics.lineSpacing() * 2.54 / m_dpiY; }

// Room from the cursor to the bottom margin divided by the line height, with a small epsilon so an
// exact fit counts: 2.0 cm of room at 0.5 cm per line gives 4.
int Canvas::linesLeft() const
{
    const double room = m_pageH - m_margins.bottom() - m_y;
    return room <= 0 ? 0 : int(room / lineHeight() + 1e-6);
}

double Canvas::textWidth(const QString& text) const { return m_metrics.horizontalAdvance(text) * 2.54 / m_dpiX; }

// The cursor's y is the top of the line; adding the ascent puts the baseline below it.
void Canvas::drawText(double xcm, const QString& text)
{
    if (!m_painter || text.isEmpty())
        return;
    m_painter->setPen(m_color);
    m_painter->drawText(QPointF(px(xcm), py(m_y) + m_metrics.ascent()), text);
}

// Draws at the settled x and keeps the text pending instead of advancing, so the next call starts
// where it ended.
void Canvas::print(const QString& text)
{
    settle();
    drawText(m_x, text);
    m_pending = text;
}

void Canvas::printAt(double x, const QString& text)
{
    m_pending.clear();
    m_x = x;
    print(text);
}

// Centres the text on x and leaves the cursor at its right end; printRight ends the text at x and
// leaves the cursor there.
void Canvas::printCenter(const QString& text, double x)
{
    const double w = textWidth(text);
    drawText(x - w / 2, text);
    m_pending.clear();
    m_x = x + w / 2;
}

void Canvas::printRight(const QString& text, double x)
{
    drawText(x - textWidth(text), text);
    m_pending.clear();
    m_x = x;
}

// Draws at an absolute place and leaves the cursor untouched.
void Canvas::printXY(double x, double y, const QString& text)
{
    if (!m_painter || text.isEmpty())
        return;
    m_painter->setPen(m_color);
    m_painter->drawText(QPointF(px(x), py(y) + m_metrics.ascent()), text);
}

// Every output line starts at the left margin and ends with newLine, so an empty line still moves
// down one line. A piece wider than the space between the margins is cut at the longest fitting
// start, found by binary search, then moved back to its last blank past position 0; at least one
// character is taken, so a single over-wide character cannot loop forever.
void Canvas::printParagraph(const QString& text)
{
    const double left = m_margins.left();
    const double width = m_pageW - m_margins.right() - left;
    for (QString rest : text.split(QLatin1Char('\n'))) {
        if (rest.endsWith(QLatin1Char('\r')))
            rest.chop(1);
        do {
            QString chunk = rest;
            if (textWidth(rest) > width + 1e-6) {
                // The longest start that fits, broken after its last blank when it has one.
                qsizetype lo = 0, hi = rest.size();
                while (lo < hi) {
                    const qsizetype mid = (lo + hi + 1) / 2;
                    if (textWidth(rest.left(mid)) <= width + 1e-6)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                qsizetype cut = qMax<qsizetype>(lo, 1);
                // Looking at cut+1 characters lets a blank right after the fitting start serve as
                // the break.
                const qsizetype blank = rest.left(cut + 1).lastIndexOf(QLatin1Char(' '));
                if (blank > 0)
                    cut = blank;
                chunk = rest.left(cut);
                rest = rest.mid(cut);
                while (rest.startsWith(QLatin1Char(' ')))
                    rest.remove(0, 1);
            } else {
                rest.clear();
            }
            m_pending.clear();
            m_x = left;
            print(chunk);
            newLine();
        } while (!rest.isEmpty());
    }
}

// Inside a header or footer no page break happens; elsewhere the page breaks as soon as one more
// line would not fit above the bottom margin.
void Canvas::newLine()
{
    m_y += lineHeight();
    m_pending.clear();
    m_x = m_margins.left();
    if (!m_inBand && m_y + lineHeight() > m_pageH - m_margins.bottom() + 1e-6)
        newPage();
}

void Canvas::newLines(int n)
{
    for (int i = 0; i < n; ++i)
        newLine();
}

// Ignored inside bands, so a header or footer cannot start pages recursively.
void Canvas::newPage()
{
    if (m_inBand)
        return;
    endPage();
    beginPage(false);
}

// The device already stands on its first page, so only later pages ask it for a new one, and only
// when painting; m_page counts in both passes. After the header, x returns to the left margin but
// y stays where the header left it, so the body starts below the header.
void Canvas::beginPage(bool first)
{
    if (!first && m_painter)
        m_device.newPage();
    ++m_page;
    if (m_painter && m_report.pageStarted)
        m_report.pageStarted(m_page);
    m_pending.clear();
    m_x = m_margins.left();
    m_y = m_margins.top();
    if (!m_report.onPageHeader)
        return;
    // Font and colour stay as the header leaves them: bodies print in the font the header ends with.
    m_inBand = true;
    m_report.onPageHeader(*this);
    m_inBand = false;
    m_pending.clear();
    m_x = m_margins.left();
}

// The footer places itself; y is not reset before it runs.
void Canvas::endPage()
{
    if (!m_report.onPageFooter)
        return;
    m_inBand = true;
    m_report.onPageFooter(*this);
    m_inBand = false;
}

// Normalized first, so a rectangle given with reversed corners still maps to a box with positive
// size.
QRectF Canvas::box(const QRectF& cm) const
{
    const QRectF n = cm.normalized();
    return QRectF(QPointF(px(n.left()), py(n.top())), QPointF(px(n.right()), py(n.bottom())));
}

void Canvas::textBox(const QRectF& b, const QString& text, Qt::Alignment align, bool wrap)
{
    if (!m_painter)
        return;
    m_painter->setPen(m_color);
    m_painter->drawText(box(b), int(align) | (wrap ? Qt::TextWordWrap : 0), text);
}

void Canvas::line(double x1, double y1, double x2, double y2)
{
    if (!m_painter)
        return;
    m_painter->setPen(QPen(m_color, px(m_penWidth)));
    m_painter->drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2)));
}

void Canvas::frame(const QRectF& b)
{
    if (!m_painter)
        return;
    m_painter->setPen(QPen(m_color, px(m_penWidth)));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(box(b));
}

void Canvas::fill(const QRectF& b, const QColor& color)
{
    if (m_painter)
        m_painter->fillRect(box(b), color);
}

void Canvas::picture(const QRectF& b, const QImage& image)
{
    if (m_painter && !image.isNull())
        m_painter->drawImage(box(b), image);
}

// False only when the file cannot be loaded; true even in the counting pass, where nothing is
// drawn.
bool Canvas::picture(const QRectF& b, const QString& file)
{
    QImage image;
    if (!image.load(file))
        return false;
    picture(b, image);
    return true;
}

// Unlike printParagraph, empty paragraphs give no line. Lines wrap at word boundaries, or anywhere
// when a single word is wider than width.
QStringList wrapLines(const QString& text, const QFont& font, qreal width)
{
    QStringList lines;
    for (QString paragraph : text.split(QLatin1Char('\n'))) {
        paragraph.remove(QLatin1Char('\r'));
        if (paragraph.isEmpty())
            continue;
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            lines << paragraph.mid(l.textStart(), l.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace print
