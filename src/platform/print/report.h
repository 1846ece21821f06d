#pragma once
// Page reports drawn in centimetres from the paper's top-left corner.
//
// A report is drawn by its events: `onPageHeader` at the top of every page, `onPrint` for the body,
// `onPageFooter` at the end of every page. The body writes at a cursor: print() leaves the cursor
// after the text on the same line, newLine() goes back to the left margin one line lower and, when
// the next line would pass the bottom margin, ends the page and begins the next one with its header.
// Font, colour and cursor are one state shared by the events: a body goes on in the font that the
// page header left set. The events run twice, first to count the pages, so "page x of y" can be
// printed; an exception thrown by an event reaches whoever started the output.
#include "platform/print/document.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace print {

class Canvas;

class Report : public Document {
public:
    Report();

    // Page set-up. Margins in centimetres.
    void setPageSize(const QPageSize& size) { m_size = size; }
    QPageSize pageSize() const { return m_size; }
    void setOrientation(QPageLayout::Orientation o) { m_orientation = o; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setMargins(double left, double top, double right, double bottom);
    QMarginsF margins() const { return m_margins; }
    // Chooses the first available paper whose name contains `name`, ignoring case; false, with the
    // paper left as it was, when there is none.
    bool selectPaper(const QString& name);
    QPageLayout pageLayout() const override;

    // Dialog texts and preview habits of a print run.
    JobTexts texts;
    int previewZoom = 100;  // per cent
    bool previewMaximized = false;
    int copies = 1;

    std::function<void(Canvas&)> onPageHeader;
    std::function<void(Canvas&)> onPrint;
    std::function<void(Canvas&)> onPageFooter;

    int render(QPagedPaintDevice& device) override;

private:
    QPageSize m_size;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{1, 1, 1, 1};
};

// The drawing surface handed to the events. Positions and sizes in centimetres; font sizes in points.
class Canvas {
public:
    // Paper and margins.
    double pageWidth() const { return m_pageW; }
    double pageHeight() const { return m_pageH; }
    double leftMargin() const { return m_margins.left(); }
    double topMargin() const { return m_margins.top(); }
    double rightMargin() const { return m_margins.right(); }
    double bottomMargin() const { return m_margins.bottom(); }
    int currentPage() const { return m_page; }
    // Pages of the whole report (0 while they are being counted).
    int totalPages() const { return m_total; }

    // Font: setFont() names family and size and returns to plain black text; a size of zero or less
    // leaves the font as it is.
    void setFont(const QString& family, double points);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setColor(const QColor& color) { m_color = color; }
    const QFont& font() const { return m_font; }

    // Cursor: x, and y of the top of the current line.
    double x() const;
    double y() const { return m_y; }
    void moveTo(double x, double y);
    void setX(double x)
    {
        m_pending.clear();
        m_x = x;
    }
    void setY(double y) { m_y = y; }
    // Height of a line of the current font.
    double lineHeight() const;
    // Whole lines of the current font left above the bottom margin.
    int linesLeft() const;
    double textWidth(const QString& text) const;

    // Text on the current line, the cursor after it.
    void print(const QString& text);
    void printAt(double x, const QString& text);
    void printCenter(const QString& text, double x);
    void printRight(const QString& text, double x);
    // Text with its top-left corner at (x, y); the cursor does not move.
    void printXY(double x, double y, const QString& text);
    // Text wrapped at the words between the margins, line after line, breaking pages as needed.
    void printParagraph(const QString& text);
    void newLine();
    void newLines(int n);
    void newPage();

    // Text in a box, with alignment and optional word wrap.
    void textBox(const QRectF& box, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop,
                 bool wrap = true);
    void setPenWidth(double cm) { m_penWidth = cm; }
    void line(double x1, double y1, double x2, double y2);
    void frame(const QRectF& box);
    void fill(const QRectF& box, const QColor& color);
    // A picture stretched into the box.
    void picture(const QRectF& box, const QImage& image);
    // A picture file stretched into the box; false, drawing nothing, when it cannot be read.
    bool picture(const QRectF& box, const QString& file);

    // The page's painter (null while the pages are counted) and its dots per centimetre, for drawing
    // that the calls above do not cover.
    QPainter* painter() const { return m_painter; }
    double dotsPerCmX() const { return m_dpiX / 2.54; }
    double dotsPerCmY() const { return m_dpiY / 2.54; }

private:
    friend class Report;
    Canvas(Report& report, QPagedPaintDevice& device, QPainter* painter, int total);
    double px(double cm) const { return cm * m_dpiX / 2.54; }
    double py(double cm) const { return cm * m_dpiY / 2.54; }
    QRectF box(const QRectF& cm) const;
    void applyFont();
    void drawText(double xcm, const QString& text);
    void beginPage(bool first);
    void endPage();

    Report& m_report;
    QPagedPaintDevice& m_device;
    QPainter* m_painter;  // null while counting
    double m_dpiX, m_dpiY;
    QFontMetricsF m_metrics;
    double m_pageW, m_pageH;
    QMarginsF m_margins;
    int m_page = 0;
    int m_total = 0;
    QFont m_font;
    QColor m_color = Qt::black;
    // The cursor is after m_pending, printed at m_x: its width is measured only when the cursor is read
    // or the font changes, so a line printed whole and ended is never measured.
    void settle() const;
    mutable double m_x = 0;
    mutable QString m_pending;
    double m_y = 0;
    double m_penWidth = 0.02;
    bool m_inBand = false;
};

// The lines a word-wrapping text box `width` pixels wide shows of `text` in `font`, so a printout can
// keep the breaks the user saw on screen; empty lines give none.
QStringList wrapLines(const QString& text, const QFont& font, qreal width);

}  // namespace print
