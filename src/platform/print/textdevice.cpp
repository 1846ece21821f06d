/*
 * Records a text job as a list of operations (font changes, runs of text, line ends and page
 * breaks) and draws it only when render() replays it onto a paged device. The font setters and
 * write(), endLine() and newPage() only append to m_ops; each font op carries a copy of the whole
 * current font, so replay needs no other state. end() hands the recording to the printer, a PDF
 * file or the preview. render() lays runs out left to right from the top of the printable area,
 * splitting runs wider than the line and starting pages on overflow or form feed. transcript()
 * walks the same list to give plain, comparable text.
 */
#include "platform/print/textdevice.h"

#include "platform/print/preview.h"
#include "platform/ui/dialogs.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <utility>
#include <vector>

namespace print {

TextDevice::TextDevice()
    : m_font(font(QStringLiteral("Courier New"), 10)),
      m_layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter)
{
    setTitle(QStringLiteral("Relatório"));
}

TextDevice TextDevice::pdf(const QString& path)
{
    TextDevice d;
    d.setDestination(Destination::Pdf, path);
    return d;
}

TextDevice TextDevice::preview(const QString& caption)
{
    TextDevice d;
    d.setDestination(Destination::Preview, caption);
    return d;
}

void TextDevice::setDestination(Destination d, const QString& pathOrCaption)
{
    m_destination = d;
    m_target = pathOrCaption;
}

// Every setter ends here, so each change, even one to the same font, becomes its own op;
// transcript() hides repeats of an identical mark, and render() looks up metrics it has already
// measured.
void TextDevice::pushFont() { m_ops.push_back({Op::Font, m_family, m_font}); }

void TextDevice::setFamily(const QString& family)
{
    // The new font keeps only the size; bold, italic and underline are copied over so a family
    // change does not reset the style.
    QFont f = font(family, m_font.pointSizeF());
    f.setBold(m_font.bold());
    f.setItalic(m_font.italic());
    f.setUnderline(m_font.underline());
    m_font = f;
    m_family = family;
    pushFont();
}

void TextDevice::setSize(double points)
{
    // A size of zero or less records nothing, so the previous size stays in force.
    if (points <= 0)
        return;
    m_font.setPointSizeF(points);
    pushFont();
}

void TextDevice::setBold(bool on)
{
    m_font.setBold(on);
    pushFont();
}

void TextDevice::setItalic(bool on)
{
    m_font.setItalic(on);
    pushFont();
}

void TextDevice::setUnderline(bool on)
{
    m_font.setUnderline(on);
    pushFont();
}

void TextDevice::begin()
{
    // The current font is recorded first, so a new job starts in the font left by the previous
    // one.
    m_ops.clear();
    pushFont();
}

void TextDevice::write(const QString& text)
{
    // Without a begin() call the first op is still a font, so the transcript opens with a font
    // mark.
    if (m_ops.empty())
        pushFont();
    QString run;
    // Only non-empty runs are pushed, so back-to-back control characters make no empty Text ops.
    auto flush = [&] {
        if (!run.isEmpty())
            m_ops.push_back({Op::Text, run, QFont()});
        run.clear();
    };
    // For example "a\tb\r\nc" becomes Text "a b", EndLine, Text "c": the tab turns into one space
    // and '\r' is dropped, so "\r\n" gives a single line end.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\n') {
            flush();
            m_ops.push_back({Op::EndLine, QString(), QFont()});
        } else if (u == 12) {
            flush();
            m_ops.push_back({Op::NewPage, QString(), QFont()});
        } else if (u == '\t') {
            run += QLatin1Char(' ');
        } else if (u >= 32 && u != 127) {
            run += c;
        }
        // "\r", 15, 18 and the other control codes draw nothing.
    }
    flush();
}

void TextDevice::writeLine(const QString& text)
{
    write(text);
    endLine();
}

void TextDevice::endLine()
{
    if (m_ops.empty())
        pushFont();
    m_ops.push_back({Op::EndLine, QString(), QFont()});
}

void TextDevice::newPage()
{
    if (m_ops.empty())
        pushFont();
    m_ops.push_back({Op::NewPage, QString(), QFont()});
}

bool TextDevice::end()
{
    switch (m_destination) {
    case Destination::Printer:
        return toPrinter(*this, m_printer);
    case Destination::Pdf: {
        QString error;
        if (toPdf(*this, m_target, &error))
            return true;
        ui::mensagem(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_target, error),
                     ui::MessageKind::Warning);
        return false;
    }
    case Destination::Preview:
        print::preview(*this, m_target.isEmpty() ? title() : m_target);
        return true;
    }
    return false;
}

QString TextDevice::transcript() const
{
    QString out;
    QString shown;
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Op::Font: {
            QString mark = QStringLiteral("{%1 %2%3}")
                               .arg(op.text, QString::number(op.font.pointSizeF()),
                                    op.font.bold() ? QStringLiteral(" bold") : QString());
            // Italic and underline are not part of the mark, so toggling them adds nothing. Bold
            // on and then off at 10 points gives "{Courier New 10 bold}" and then "{Courier New
            // 10}".
            if (mark != shown)
                out += mark;
            shown = mark;
            break;
        }
        case Op::Text:
            out += op.text;
            break;
        case Op::EndLine:
            out += QLatin1Char('\n');
            break;
        case Op::NewPage:
            out += QLatin1Char('\f');
            break;
        }
    }
    return out;
}

int TextDevice::render(QPagedPaintDevice& device)
{
    QPainter p;
    if (!p.begin(&device))
        return 0;
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    // The paint rectangle is taken in points and scaled by dpi/72; a 5 mm left margin is about
    // 14.17 pt, which is 59 pixels at 300 dpi.
    const QRectF area = m_layout.paintRect(QPageLayout::Point);
    const double left = area.left() * dpiX / 72.0;
    const double top = area.top() * dpiY / 72.0;
    const double width = area.width() * dpiX / 72.0;
    const double height = area.height() * dpiY / 72.0;

    QFont cur = m_font;
    QFontMetricsF fm(cur, &device);
    // A text switches between a few fonts (bold on and off, a size or two): each font is measured once.
    std::vector<std::pair<QFont, QFontMetricsF>> metrics{{cur, fm}};
    auto metricsOf = [&metrics, &device](const QFont& f) {
        for (const auto& [font, m] : metrics)
            if (font == f)
                return m;
        metrics.emplace_back(f, QFontMetricsF(f, &device));
        return metrics.back().second;
    };
    // The painter's font is set lazily before the next draw, so font ops with no text between them
    // cost nothing.
    bool fontSet = false;

    double x = 0, y = 0, tallest = 0;
    bool lineHasText = false;
    // logical counts pages the layout has begun, physical counts device pages created. catchUp()
    // creates device pages only when text is about to be drawn, so breaks after the last text add
    // no blank trailing pages, while blank pages between texts are kept.
    int logical = 1, physical = 1;
    bool freshPage = true;         // nothing drawn since the page began
    bool freshByOverflow = false;  // ...and it began because the previous one was full
    if (pageStarted)
        pageStarted(1);

    auto startPage = [&](bool overflow) {
        ++logical;
        x = 0;
        y = 0;
        tallest = 0;
        lineHasText = false;
        freshPage = true;
        freshByOverflow = overflow;
    };
    auto catchUp = [&] {
        while (physical < logical) {
            device.newPage();
            ++physical;
            if (pageStarted)
                pageStarted(physical);
        }
    };
    // The line advances by its tallest text, or by the current font's height when it is empty. A
    // new page starts when one more line would pass the bottom; with height 3000, fm.height() 50
    // and y 2960, 3010 > 3000.01 breaks the page.
    auto endLine = [&] {
        y += lineHasText ? tallest : fm.height();
        x = 0;
        tallest = 0;
        lineHasText = false;
        if (y + fm.height() > height + 0.01)
            startPage(true);
    };

    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Op::Font:
            cur = op.font;
            fm = metricsOf(cur);
            fontSet = false;
            break;
        case Op::EndLine:
            endLine();
            break;
        case Op::NewPage:
            // A page just begun because the last one was full takes the form feed itself.
            if (freshPage && freshByOverflow) {
                freshByOverflow = false;
                x = y = tallest = 0;
                lineHasText = false;
            } else {
                startPage(false);
            }
            break;
        case Op::Text: {
            QString rest = op.text;
            while (!rest.isEmpty()) {
                // Checked again because the font may have grown since endLine() tested with the
                // older font's height; y > 0 keeps a line taller than the page from breaking
                // forever on an empty page.
                if (!lineHasText && y > 0 && y + fm.height() > height + 0.01)
                    startPage(true);
                const double room = width - x;
                qsizetype n = rest.size();
                // The width of the whole rest, measured once: most texts fit and are drawn whole.
                double advance = fm.horizontalAdvance(rest);
                // The binary search rounds mid up so lo always grows and the loop ends; with room
                // for 80 of 100 characters it settles on lo = 80.
                if (advance > room + 0.01) {
                    // The longest start of the text that fits on what is left of the line.
                    qsizetype lo = 0, hi = rest.size();
                    while (lo < hi) {
                        const qsizetype mid = (lo + hi + 1) / 2;
                        if (fm.horizontalAdvance(rest.left(mid)) <= room + 0.01)
                            lo = mid;
                        else
                            hi = mid - 1;
                    }
                    n = lo;
                    // When nothing fits after earlier text, the line is ended and the same rest is
                    // retried at full width.
                    if (n == 0 && x > 0) {
                        endLine();
                        continue;
                    }
                    // At the start of a line at least one character is drawn even if it is wider
                    // than the page, so each pass shortens rest.
                    n = qMax<qsizetype>(n, 1);
                    advance = fm.horizontalAdvance(rest.left(n));
                }
                const QString chunk = rest.left(n);
                rest.remove(0, n);
                catchUp();
                if (!fontSet) {
                    p.setFont(cur);
                    fontSet = true;
                }
                // drawText takes a baseline, hence the ascent added to the line's top.
                p.drawText(QPointF(left + x, top + y + fm.ascent()), chunk);
                x += advance;
                tallest = qMax(tallest, fm.height());
                lineHasText = true;
                freshPage = false;
                freshByOverflow = false;
                // The part left over after a split goes onto the next line.
                if (!rest.isEmpty())
                    endLine();
            }
            break;
        }
        }
    }
    p.end();
    return physical;
}

}  // namespace print
