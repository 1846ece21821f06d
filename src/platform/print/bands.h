#pragma once
// Banded page reports: a page header and a page footer on every page and one detail band printed
// once, as report designers lay them out. Positions and sizes are pixels at 96 dots per inch,
// relative to their band; the header starts at the top margin, the footer ends at the bottom margin
// and the detail follows the header. The detail band may hold a rich-text area that grows with its
// text: what does not fit above the footer goes on at the top of the next page's detail.
#include "platform/print/report.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>
#include <vector>

namespace print {

struct BandItem {
    enum class Kind { Label, Picture, Line };
    Kind kind = Kind::Label;
    QString name;
    QRectF rect;  // pixels at 96 dpi, within the band
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    QImage image;
    bool visible = true;
};

class Band {
public:
    double height = 0;  // pixels
    std::vector<BandItem> items;

    // Adds an item and returns it; later changes go through item().
    BandItem& label(const QString& name, const QRectF& rect, const QFont& font, const QString& text = QString(),
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
    BandItem& picture(const QString& name, const QRectF& rect, const QImage& image = QImage());
    BandItem& line(const QString& name, const QRectF& rect);
    // The item of that name; throws std::out_of_range when there is none.
    BandItem& item(const QString& name);
    const BandItem* find(const QString& name) const;
};

class BandReport : public Report {
public:
    BandReport();
    Band header;
    Band detail;
    Band footer;

    // The growing rich-text area of the detail band: its place (x, y, width; the height is the least
    // it takes) and its text. The report owns the text.
    QRectF textRect;
    std::unique_ptr<QTextDocument> text;
    void setText(std::unique_ptr<QTextDocument> doc, const QRectF& rect);

    // Heights of the text's pieces, page by page, in pixels (after the pages were drawn or counted).
    const std::vector<double>& textSlices() const { return m_slices; }

private:
    void drawBand(Canvas& c, const Band& band, double topCm);
    void printDetail(Canvas& c);
    std::vector<double> m_slices;
};

// Pixels at 96 dpi as centimetres.
inline double pxToCm(double px) { return px * 2.54 / 96.0; }

// The first `count` display lines of a text in a box `width` pixels wide: broken at its line breaks,
// a line wider than the box wrapped at its words; missing lines are empty.
QStringList displayLines(const QString& text, const QFont& font, double width, int count);

// Whether a text wrapped at its words in a box (pixels at 96 dpi) takes no more than the box's height,
// blank lines at its end not counted: a fixed box cuts what does not fit.
bool fitsBox(const QString& text, const QFont& font, const QRectF& box);

// The places (document pixels) where a laid-out document may be cut between lines, ascending.
std::vector<double> lineBreaks(QTextDocument& doc);

}  // namespace print
