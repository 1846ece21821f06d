#pragma once
// What the page printouts have in common: something drawn page by page, and the ways out of the
// program for it (printer, PDF file, preview). Coordinates start at the paper's top-left corner.
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace print {

class Document {
public:
    virtual ~Document() = default;
    // Paper, orientation and margins of every page.
    virtual QPageLayout pageLayout() const = 0;
    // Draws every page onto `device`, which stands on its first page with the origin at the paper's
    // corner; returns the number of pages drawn.
    virtual int render(QPagedPaintDevice& device) = 0;
    // Name of the print job.
    virtual QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // Called as each page is begun while printing or writing a file (status display).
    std::function<void(int page)> pageStarted;

private:
    QString m_title;
};

// A font by the name the printouts give ("Courier New", "Tahoma", "times new roman"). A family this
// machine lacks is replaced by one of the same kind, so fixed-pitch text stays fixed-pitch.
QFont font(const QString& family, double points);

// Puts a device on the document's paper with the origin at the paper's corner.
void preparePage(QPagedPaintDevice& device, const QPageLayout& layout);

// Printers of this workstation.
QStringList printerNames();
bool hasPrinter();
// The default printer, or the first one when none is marked default; empty without printers.
QString defaultPrinterName();

// Papers of the default printer, or the common papers when there is no printer.
QList<QPageSize> availablePapers();
// The first available paper whose name contains `name`, ignoring case.
std::optional<QPageSize> paperNamed(const QString& name);
// The default printer's paper, or A4.
QPageSize defaultPaper();

// Texts of the dialogs around a print run; "%p" stands for the page number.
struct JobTexts {
    QString options = QStringLiteral("Opções de Impressão");
    QString status = QStringLiteral("Status");
    QString preview = QStringLiteral("Visualização");
    QString fileStatus = QStringLiteral("Gerando a página %p");
    QString printStatus = QStringLiteral("Imprimindo a página %p");
};

// Writes the document as a PDF file; false, with the reason in `error`, when the file cannot be written.
bool toPdf(Document& doc, const QString& path, QString* error = nullptr, const JobTexts& texts = {});
// Prints on the named printer, or the default one. Without a printer, or when the printer refuses the
// job, the user is told through a message and false is returned.
bool toPrinter(Document& doc, const QString& printerName = QString(), int copies = 1, const JobTexts& texts = {});
// Pages the document takes on its paper.
int pageCount(Document& doc);

// The message shown when printing is asked of a workstation without printer.
QString noPrinterMessage();

}  // namespace print
