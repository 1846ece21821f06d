#pragma once
// The printer used as a text device: lines of text in the current font, one below the other.
//  - write() appends text to the current line in the current font; a size or style set between two
//    writes applies from there on, on the same line too.
//  - endLine() moves to the next line, lower by the tallest text written on the ended line, or by the
//    current font's height when the line holds no text.
//  - A new page starts by itself when the next line would pass the bottom of the printable area;
//    character 12 starts one at once; a text wider than the page goes on on the next line.
//  - Characters 15 and 18 (condensed print on dot-matrix printers) have no effect here.
// The text is recorded and drawn when delivered, so the same job can go to the printer, a PDF
// file or the preview.
#include "platform/print/document.h"

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <vector>

namespace print {

class TextDevice : public Document {
public:
    enum class Destination { Printer, Pdf, Preview };

    // On the default printer; A4 portrait, 5 mm from the edges, "Courier New" 10.
    TextDevice();
    // Into a PDF file.
    static TextDevice pdf(const QString& path);
    // Into the preview window, with this caption.
    static TextDevice preview(const QString& caption);

    void setDestination(Destination d, const QString& pathOrCaption = QString());
    Destination destination() const { return m_destination; }
    void setPrinterName(const QString& name) { m_printer = name; }
    void setPageLayout(const QPageLayout& layout) { m_layout = layout; }
    QPageLayout pageLayout() const override { return m_layout; }

    // Font of the text written next.
    void setFamily(const QString& family);
    void setSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    const QFont& currentFont() const { return m_font; }

    // Starts a new job (what was written before is dropped); the font stays.
    void begin();
    // Line ends ("\n", "\r\n") end lines; character 12 starts a new page.
    void write(const QString& text);
    void writeLine(const QString& text = QString());
    void endLine();
    void newPage();
    // Ends the job and sends it to its destination; false when it could not be delivered (the user
    // has been told why).
    bool end();

    int render(QPagedPaintDevice& device) override;
    bool isEmpty() const { return m_ops.empty(); }

    // The job as text, for comparing one run with another: every line ended by "\n", a form feed as
    // "\f", and each change of typeface, size or weight as "{family size}" ("{family size bold}")
    // where it happens; the family is the one asked for, whatever this machine draws it with.
    QString transcript() const;

private:
    struct Op {
        enum Kind { Font, Text, EndLine, NewPage } kind;
        QString text;  // of a Font: the family asked for
        QFont font;
    };
    void pushFont();

    std::vector<Op> m_ops;
    QFont m_font;
    QString m_family = QStringLiteral("Courier New");
    QPageLayout m_layout;
    Destination m_destination = Destination::Printer;
    QString m_target;
    QString m_printer;
};

}  // namespace print
