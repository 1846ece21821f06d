#pragma once
// Reads a PDF back for the tests: pages, their text and where a text stands, in centimetres.
#include <poppler-qt6.h>

#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace pdftest {

inline constexpr double kPointsPerCm = 72.0 / 2.54;

class Pdf {
public:
    explicit Pdf(const QString& path) : m_doc(Poppler::Document::load(path))
    {
        if (!m_doc || m_doc->isLocked())
            throw std::runtime_error(("cannot read " + path).toStdString());
    }
    int pages() const { return m_doc->numPages(); }
    std::unique_ptr<Poppler::Page> page(int i) const { return m_doc->page(i); }
    // Whole text of page i (0-based).
    QString text(int i) const { return page(i)->text(QRectF()); }
    // Page size in cm.
    QSizeF size(int i) const { return page(i)->pageSizeF() / kPointsPerCm; }
    // Where a text first stands on page i, in cm from the top-left corner.
    std::optional<QRectF> find(int i, const QString& what) const
    {
        const QList<QRectF> hits = page(i)->search(what);
        if (hits.isEmpty())
            return std::nullopt;
        const QRectF r = hits.first();
        return QRectF(r.left() / kPointsPerCm, r.top() / kPointsPerCm, r.width() / kPointsPerCm,
                      r.height() / kPointsPerCm);
    }
    // Every place a text stands on page i.
    QList<QRectF> findAll(int i, const QString& what) const
    {
        QList<QRectF> out;
        for (const QRectF& r : page(i)->search(what))
            out << QRectF(r.left() / kPointsPerCm, r.top() / kPointsPerCm, r.width() / kPointsPerCm,
                          r.height() / kPointsPerCm);
        return out;
    }
    // Page i drawn at `dpi`.
    QImage image(int i, double dpi = 72) const { return page(i)->renderToImage(dpi, dpi); }

private:
    std::unique_ptr<Poppler::Document> m_doc;
};

}  // namespace pdftest
