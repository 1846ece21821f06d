#pragma once
// A rich text laid out on the pages of its page set-up, for print::preview, the printer or a PDF file.
#include "platform/print/document.h"
#include "platform/richtext/richtext.h"

#include <memory>

class QTextDocument;

namespace richtext {

class PrintDocument : public print::Document {
public:
    // Takes a copy of the text as it stands, so the editor may change while the preview is open.
    PrintDocument(const QTextDocument& doc, const PageSetup& page);
    ~PrintDocument() override;
    QPageLayout pageLayout() const override;
    int render(QPagedPaintDevice& device) override;

private:
    std::unique_ptr<QTextDocument> m_doc;
    PageSetup m_page;
};

// Portrait A4 with the margins RTF assumes.
PageSetup paginaA4();

}  // namespace richtext
