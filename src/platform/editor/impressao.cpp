/*
 * Lays a copy of the text out on the pages of its page set-up and paints them onto a printer, PDF
 * or preview device. Each render clones the stored copy again, so the layout done for one device
 * leaves it unchanged for the next.
 */
#include "platform/editor/impressao.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace richtext {

PrintDocument::PrintDocument(const QTextDocument& doc, const PageSetup& page) : m_doc(doc.clone()), m_page(page) {}

PrintDocument::~PrintDocument() = default;

QPageLayout PrintDocument::pageLayout() const { return richtext::pageLayout(m_page); }

int PrintDocument::render(QPagedPaintDevice& device)
{
    const QPageLayout layout = pageLayout();
    const int dpi = device.logicalDpiX();
    const QRect corpo = layout.paintRectPixels(dpi);
    // Lay the text out at the device's resolution over the width between the margins.
    std::unique_ptr<QTextDocument> doc(m_doc->clone());
    doc->documentLayout()->setPaintDevice(&device);
    doc->setPageSize(QSizeF(corpo.width(), corpo.height()));
    // At least one page, so an empty text still gives a blank page.
    const int paginas = std::max(1, doc->pageCount());
    QPainter p(&device);
    for (int i = 0; i < paginas; ++i) {
        if (pageStarted)
            pageStarted(i + 1);
        if (i > 0)
            device.newPage();
        p.save();
        // The text is laid out as one tall strip cut into page-high slices. With a height of 1000
        // pixels, page 2 (i = 1) clips strip rows 1000 to 2000 and shifts them up onto the
        // printable rectangle.
        p.translate(corpo.left(), corpo.top() - double(i) * corpo.height());
        const QRectF janela(0, double(i) * corpo.height(), corpo.width(), corpo.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = janela;
        p.setClipRect(janela);
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
    }
    return paginas;
}

PageSetup paginaA4()
{
    PageSetup a4;
    a4.paper = QSizeF(11906, 16838);
    return a4;
}

}  // namespace richtext
