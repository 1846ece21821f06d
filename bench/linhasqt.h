#pragma once
// The floor of a printout of fixed-column lines: the same lines drawn with plain Qt into a PDF, A4,
// 1 cm margins, Courier New 8, each page under `cabecalho` lines of the title with its page number in
// Tahoma and, when given, `rodape` at the page's foot.
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

namespace benchsupport {

inline void linhasemqt(const QString& pdf, QPageLayout::Orientation orientacao, const QString& titulo, int cabecalho,
                       double pontostitulo, const QStringList& linhas, const QString& rodape = QString())
{
    QPdfWriter w(pdf);
    w.setResolution(1200);
    w.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), orientacao, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter p(&w);
    QFont curso(QStringLiteral("Courier new"));
    curso.setStyleHint(QFont::TypeWriter);
    curso.setPointSizeF(8);
    QFont fontetitulo(QStringLiteral("Tahoma"));
    fontetitulo.setStyleHint(QFont::SansSerif);
    fontetitulo.setPointSizeF(pontostitulo);
    const QFontMetricsF m(curso, &w);
    const double altura = m.lineSpacing();
    const QRect area = w.pageLayout().paintRectPixels(w.resolution());
    const int porpagina = int(area.height() / altura) - cabecalho - (rodape.isEmpty() ? 2 : 4);
    qsizetype i = 0;
    for (int pagina = 1; i < linhas.size(); ++pagina) {
        if (pagina > 1)
            w.newPage();
        double y = m.ascent();
        p.setFont(fontetitulo);
        for (int k = 0; k < cabecalho; ++k, y += altura)
            p.drawText(QPointF(0, y), titulo + QString::number(pagina));
        p.setFont(curso);
        for (int k = 0; k < porpagina && i < linhas.size(); ++k, ++i, y += altura)
            if (!linhas.at(i).isEmpty())
                p.drawText(QPointF(0, y), linhas.at(i));
        if (!rodape.isEmpty())
            p.drawText(QPointF(0, area.height() - altura), rodape);
    }
}

}  // namespace benchsupport
