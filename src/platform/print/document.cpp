/*
 * Turns a Document into output: font and page setup shared by every output, printer and paper
 * lookup with fallbacks for a workstation without printer, and the ways a document leaves the
 * program (PDF file, printer, and a page count drawn into memory). Each output prepares its device
 * with preparePage, so the origin is the paper's corner, then calls the document's render. toPdf
 * and toPrinter wrap that call in a StatusDisplay, which hooks Document::pageStarted for the run
 * and puts the earlier hook back afterwards. PDF output and page counting both use 1200 dpi
 * writers, so their page breaks agree.
 */
#include "platform/print/document.h"

#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace print {

// Picks a style hint from words in the lowercased family name, so that a missing family is
// replaced by one of the same kind: "Courier New" becomes a fixed-pitch TypeWriter font, "Times
// New Roman" a Serif one, "Sans Serif" a SansSerif one because "sans" overrides the serif words,
// and any other name SansSerif.
QFont font(const QString& family, double points)
{
    QFont f(family);
    const QString k = family.toLower();
    if (k.contains(QLatin1String("courier")) || k.contains(QLatin1String("mono")) ||
        k.contains(QLatin1String("consol")) || k.contains(QLatin1String("lucida console"))) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else if (k.contains(QLatin1String("times")) || k.contains(QLatin1String("serif")) ||
               k.contains(QLatin1String("roman")) || k.contains(QLatin1String("georgia"))) {
        if (!k.contains(QLatin1String("sans")))
            f.setStyleHint(QFont::Serif);
        else
            f.setStyleHint(QFont::SansSerif);
    } else {
        f.setStyleHint(QFont::SansSerif);
    }
    // A size of zero or less keeps the font's default point size.
    if (points > 0)
        f.setPointSizeF(points);
    // Glyph positions must not snap to device pixels, or fixed columns drift on screen previews.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Kerning is off as well, so character pairs are not moved closer together or further apart.
    f.setKerning(false);
    return f;
}

// Only the layout's paper size and orientation are kept: margins become zero and full-page mode is
// used, so device coordinates start at the paper's corner and the document applies its own margins
// while drawing. A QPrinter is also switched to full page.
void preparePage(QPagedPaintDevice& device, const QPageLayout& layout)
{
    QPageLayout full(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    full.setMode(QPageLayout::FullPageMode);
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    device.setPageLayout(full);
}

QStringList printerNames() { return QPrinterInfo::availablePrinterNames(); }

bool hasPrinter() { return !printerNames().isEmpty(); }

// Falls back to the first installed printer when none is marked default; empty when none is
// installed.
QString defaultPrinterName()
{
    const QString d = QPrinterInfo::defaultPrinterName();
    if (!d.isEmpty())
        return d;
    const QStringList all = printerNames();
    return all.isEmpty() ? QString() : all.first();
}

QList<QPageSize> availablePapers()
{
    const QString name = defaultPrinterName();
    if (!name.isEmpty()) {
        const QList<QPageSize> sizes = QPrinterInfo::printerInfo(name).supportedPageSizes();
        if (!sizes.isEmpty())
            return sizes;
    }
    // Used when there is no printer or the default printer reports no sizes.
    QList<QPageSize> common;
    for (auto id : {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter, QPageSize::Legal,
                    QPageSize::Executive, QPageSize::B5, QPageSize::A6, QPageSize::Envelope10, QPageSize::EnvelopeDL})
        common << QPageSize(id);
    return common;
}

// Matches by substring of either the display name or the key, ignoring case, and returns the first
// hit in availablePapers order, so a short name can match an earlier paper whose name merely
// contains it. A blank name matches nothing.
std::optional<QPageSize> paperNamed(const QString& name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    for (const QPageSize& p : availablePapers()) {
        if (p.name().contains(name.trimmed(), Qt::CaseInsensitive) ||
            p.key().contains(name.trimmed(), Qt::CaseInsensitive))
            return p;
    }
    return std::nullopt;
}

// The default printer's own paper when it is valid, otherwise A4.
QPageSize defaultPaper()
{
    const QString name = defaultPrinterName();
    if (!name.isEmpty()) {
        const QPageSize p = QPrinterInfo::printerInfo(name).defaultPageSize();
        if (p.isValid())
            return p;
    }
    return QPageSize(QPageSize::A4);
}

QString noPrinterMessage() { return QStringLiteral("Não há impressora instalada nesta estação: nada foi impresso."); }

namespace {

// Shows the page being produced while a long job runs; does nothing under a test script.
class StatusDisplay {
public:
    // Chains onto whatever pageStarted handler was set before, so an earlier listener still hears
    // each page. The dialog exists only in an interactive run (no test script, a widget
    // QApplication, a platform other than offscreen) with a non-empty label; range 0..0 makes it a
    // busy indicator, and the 500 ms minimum duration keeps short jobs from flashing it.
    StatusDisplay(Document& doc, const JobTexts& texts, const QString& label) : m_doc(doc)
    {
        m_previous = doc.pageStarted;
        const bool interactive = !ui::script() && qobject_cast<QApplication*>(QCoreApplication::instance()) &&
                                 QGuiApplication::platformName() != QLatin1String("offscreen");
        if (interactive && !label.isEmpty()) {
            m_box = std::make_unique<QProgressDialog>();
            m_box->setWindowTitle(texts.status);
            m_box->setCancelButton(nullptr);
            m_box->setRange(0, 0);
            m_box->setMinimumDuration(500);
        }
        // The lambda captures this, so the StatusDisplay must outlive the render it watches. "%p"
        // becomes the page number: "Imprimindo a página %p" reads "Imprimindo a página 3" on page
        // 3.
        doc.pageStarted = [this, label](int page) {
            if (m_previous)
                m_previous(page);
            if (m_box) {
                m_box->setLabelText(QString(label).replace(QLatin1String("%p"), QString::number(page)));
                m_box->setValue(0);
                // Lets the dialog repaint during the synchronous render while keeping user input
                // out.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        };
    }
    ~StatusDisplay() { m_doc.pageStarted = m_previous; }

private:
    Document& m_doc;
    std::function<void(int)> m_previous;
    std::unique_ptr<QProgressDialog> m_box;
};

}  // namespace

// Opening the path for writing first catches an unwritable path and reports QFile's reason before
// any page is drawn; this open also truncates an existing file. True is returned once the render
// has run, whatever its page count.
bool toPdf(Document& doc, const QString& path, QString* error, const JobTexts& texts)
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        if (error)
            *error = probe.errorString();
        return false;
    }
    probe.close();
    QPdfWriter writer(path);
    // Same resolution as pageCount, so counted and written pages break alike.
    writer.setResolution(1200);
    writer.setTitle(doc.title());
    writer.setCreator(QCoreApplication::applicationName());
    preparePage(writer, doc.pageLayout());
    // Lives until the function returns, so the earlier pageStarted hook is restored after render.
    StatusDisplay status(doc, texts, texts.fileStatus);
    doc.render(writer);
    return true;
}

// An empty printerName means the default printer, and copies below 1 become 1. Three failures each
// show a warning and return false: no printer by that name, a printer that is not valid after
// setup, and a printer left in the Error or Aborted state after rendering.
bool toPrinter(Document& doc, const QString& printerName, int copies, const JobTexts& texts)
{
    const QString name = printerName.isEmpty() ? defaultPrinterName() : printerName;
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull()) {
        ui::mensagem(noPrinterMessage(), ui::MessageKind::Warning);
        return false;
    }
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setDocName(doc.title());
    printer.setCopyCount(qMax(1, copies));
    preparePage(printer, doc.pageLayout());
    if (!printer.isValid()) {
        ui::mensagem(QStringLiteral("A impressora %1 não está disponível: nada foi impresso.").arg(name),
                     ui::MessageKind::Warning);
        return false;
    }
    StatusDisplay status(doc, texts, texts.printStatus);
    doc.render(printer);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        ui::mensagem(QStringLiteral("A impressora %1 recusou a impressão.").arg(name), ui::MessageKind::Warning);
        return false;
    }
    return true;
}

// Renders the whole document into an in-memory PDF and throws the bytes away; only the returned
// page count is kept.
int pageCount(Document& doc)
{
    // Counted on the same kind of device the outputs use, so the breaks fall alike.
    QByteArray sink;
    QBuffer buffer(&sink);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    preparePage(writer, doc.pageLayout());
    return doc.render(writer);
}

}  // namespace print
