/*
 * Shows a Document on screen and sends it to the other outputs. PreviewWidget owns a
 * high-resolution QPrinter set up with the document's layout, plus a QPrintPreviewWidget that has
 * the document render onto that printer on each paintRequested; its toolbar actions move between
 * pages, zoom, print through toPrinter and save through toPdf. PreviewDialog puts the widget in a
 * window, and preview, showReport, printReport, reportToPdf and run give callers one-call entry
 * points, run first asking through OptionsDialog where the report should go. Exceptions thrown
 * while rendering are held by the widget and raised again by throwIfFailed, which preview calls
 * right after construction.
 */
#include "platform/print/preview.h"

#include "platform/print/report.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace print {

// The printer only serves as the preview's paint device; printing goes through toPrinter, which
// makes its own QPrinter.
PreviewWidget::PreviewWidget(Document& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("previewWidget"));
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preparePage(*m_printer, doc.pageLayout());
    m_printer->setDocName(doc.title());

    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("previewBar"));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("preview"));
    m_view->setAccessibleName(QStringLiteral("Páginas do relatório"));
    // Exceptions must not cross Qt's signal delivery: kept here and raised again outside it.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        try {
            m_doc.render(*p);
        } catch (...) {
            // Only the latest failure is kept: an earlier one not yet raised is overwritten.
            m_failure = std::current_exception();
        }
    });

    // Creates a toolbar action with an object name, a standard icon and a shortcut set only when
    // one is given, and connects it to slot with this as context, so the connection ends with the
    // widget.
    auto add = [this](const char* name, const QString& text, QStyle::StandardPixmap icon, auto slot,
                      const QKeySequence& key = {}) {
        QAction* a = m_bar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(
        "print", QStringLiteral("&Imprimir"), QStyle::SP_DialogOkButton, [this] { printDocument(); },
        QKeySequence::Print);
    add(
        "savePdf", QStringLiteral("Salvar &PDF"), QStyle::SP_DialogSaveButton, [this] { savePdf(); },
        QKeySequence::Save);
    m_bar->addSeparator();
    add(
        "firstPage", QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward, [this] { m_view->setCurrentPage(1); },
        QKeySequence(Qt::CTRL | Qt::Key_Home));
    // Clamped so Page Up on page 1 stays on page 1; nextPage likewise stops at the last page.
    add(
        "previousPage", QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward,
        [this] { m_view->setCurrentPage(qMax(1, m_view->currentPage() - 1)); }, QKeySequence(Qt::Key_PageUp));
    // The page label sits between the backward and forward buttons because it is added to the bar
    // at this point.
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_bar->addWidget(m_pageLabel);
    add(
        "nextPage", QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward,
        [this] { m_view->setCurrentPage(qMin(m_view->pageCount(), m_view->currentPage() + 1)); },
        QKeySequence(Qt::Key_PageDown));
    add(
        "lastPage", QStringLiteral("Última"), QStyle::SP_MediaSkipForward,
        [this] { m_view->setCurrentPage(m_view->pageCount()); }, QKeySequence(Qt::CTRL | Qt::Key_End));
    m_bar->addSeparator();
    add(
        "zoomIn", QStringLiteral("Aumentar"), QStyle::SP_ArrowUp, [this] { m_view->zoomIn(); }, QKeySequence::ZoomIn);
    add(
        "zoomOut", QStringLiteral("Diminuir"), QStyle::SP_ArrowDown, [this] { m_view->zoomOut(); },
        QKeySequence::ZoomOut);
    add("fitWidth", QStringLiteral("Largura da página"), QStyle::SP_TitleBarMaxButton,
        [this] { m_view->fitToWidth(); });
    m_bar->addSeparator();
    add("close", QStringLiteral("&Fechar"), QStyle::SP_DialogCloseButton, [this] { emit closeRequested(); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_bar);
    lay->addWidget(m_view, 1);

    // Keeps the "Página x de y" label in step whenever the view redraws.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PreviewWidget::updatePageLabel);
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
    // Draws the pages now, inside the constructor, so a rendering failure is already held in
    // m_failure when the constructor returns.
    m_view->updatePreview();
    updatePageLabel();
}

// std::exchange clears the stored exception before raising it, so each failure is raised only
// once.
void PreviewWidget::throwIfFailed()
{
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

// Members are destroyed after this body and Qt children only in the QWidget base destructor, so
// without this delete the view would outlive m_printer, which the unique_ptr frees first.
PreviewWidget::~PreviewWidget()
{
    // The view draws on the printer: it goes first.
    delete m_view;
}

int PreviewWidget::pageCount() const { return m_view->pageCount(); }

int PreviewWidget::currentPage() const { return m_view->currentPage(); }

// 150 percent becomes a zoom factor of 1.5.
void PreviewWidget::setZoomPercent(int percent)
{
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(percent / 100.0);
}

void PreviewWidget::refresh()
{
    m_view->updatePreview();
    updatePageLabel();
}

// The current page is shown as at least 1.
void PreviewWidget::updatePageLabel()
{
    m_pageLabel->setText(
        QStringLiteral(" Página %1 de %2 ").arg(qMax(1, m_view->currentPage())).arg(m_view->pageCount()));
}

// Needs a default printer before the dialog opens, even though the user may choose another in it.
// Printing to a file is turned off, and a non-native output format or an empty name afterwards is
// treated as no printer. Only the chosen printer name and copy count reach toPrinter, which
// renders the document again on its own QPrinter.
bool PreviewWidget::printDocument()
{
    const QString name = defaultPrinterName();
    if (name.isEmpty()) {
        ui::mensagem(noPrinterMessage(), ui::MessageKind::Warning, this);
        return false;
    }
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer.setDocName(m_doc.title());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (ui::executa(dialog) != QDialog::Accepted)
        return false;
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) {
        ui::mensagem(noPrinterMessage(), ui::MessageKind::Warning, this);
        return false;
    }
    return toPrinter(m_doc, printer.printerName(), printer.copyCount());
}

// With no path, a save dialog opens in the current directory with "pdf" as default suffix;
// cancelling or choosing nothing returns false. A write failure shows the path and the reason
// toPdf gave.
bool PreviewWidget::savePdf(const QString& path)
{
    QString file = path;
    if (file.isEmpty()) {
        QFileDialog dialog(this, QStringLiteral("Salvar PDF"), QDir::currentPath(), QStringLiteral("PDF (*.pdf)"));
        dialog.setObjectName(QStringLiteral("savePdfDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (ui::executa(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        file = dialog.selectedFiles().constFirst();
    }
    QString error;
    if (!toPdf(m_doc, file, &error)) {
        ui::mensagem(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(file, error),
                     ui::MessageKind::Warning, this);
        return false;
    }
    return true;
}

// The toolbar's close action accepts the dialog.
PreviewDialog::PreviewDialog(Document& doc, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(caption);
    preview = new PreviewWidget(doc, this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(preview);
    connect(preview, &PreviewWidget::closeRequested, this, &QDialog::accept);
    resize(960, 720);
}

// Building the dialog has already rendered the pages, so throwIfFailed raises any drawing
// exception to the caller before the dialog is shown; the dialog's result code is returned.
int preview(Document& doc, const QString& caption, int zoomPercent, bool maximized, QWidget* parent)
{
    PreviewDialog dialog(doc, caption, parent);
    dialog.preview->throwIfFailed();
    dialog.preview->setZoomPercent(zoomPercent);
    if (maximized)
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    return ui::executa(dialog);
}

// A non-null document is always previewed maximized at 100% and reported as Accepted, whatever the
// dialog returned.
int showReport(Document* doc, const QString& caption, QWidget* parent)
{
    if (!doc)
        return QDialog::Rejected;
    preview(*doc, caption, 100, true, parent);
    return QDialog::Accepted;
}

// A null doc returns false without reaching the printer.
bool printReport(Document* doc) { return doc && toPrinter(*doc); }

// Unlike the preview's own save, a failure here is shown as an error rather than a warning.
bool reportToPdf(Document* doc, const QString& path, QWidget* parent)
{
    if (!doc)
        return false;
    QString erro;
    if (!toPdf(*doc, path, &erro)) {
        ui::mensagem(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, erro), ui::MessageKind::Error,
                     parent);
        return false;
    }
    return true;
}

// Preview is the initial destination; the file field is enabled only while the PDF option is
// checked, through its toggled signal. The context-help title button is removed.
OptionsDialog::OptionsDialog(const QString& caption, const QString& suggestedFile, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("printOptions"));
    setWindowTitle(caption);
    toPrinter = new QRadioButton(QStringLiteral("&Impressora"), this);
    toPrinter->setObjectName(QStringLiteral("destPrinter"));
    toPreview = new QRadioButton(QStringLiteral("&Visualizar"), this);
    toPreview->setObjectName(QStringLiteral("destPreview"));
    toFile = new QRadioButton(QStringLiteral("&Arquivo PDF"), this);
    toFile->setObjectName(QStringLiteral("destFile"));
    file = new QLineEdit(suggestedFile, this);
    file->setObjectName(QStringLiteral("fileName"));
    file->setAccessibleName(QStringLiteral("Arquivo PDF"));
    toPreview->setChecked(true);
    file->setEnabled(false);
    connect(toFile, &QRadioButton::toggled, file, &QLineEdit::setEnabled);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(toPrinter);
    lay->addWidget(toPreview);
    lay->addWidget(toFile);
    lay->addWidget(file);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// Falls back to Preview when neither of the other buttons is checked.
RunChoice OptionsDialog::choice() const
{
    if (toPrinter->isChecked())
        return RunChoice::Printer;
    if (toFile->isChecked())
        return RunChoice::File;
    return RunChoice::Preview;
}

// The trimmed name is resolved against the current directory, so "vendas.pdf" becomes that file
// inside it.
QString OptionsDialog::fileName() const { return QDir::current().absoluteFilePath(file->text().trimmed()); }

// Suggests the report's title plus ".pdf" in the current directory; the report's own fields give
// the zoom, window state, copies and dialog texts. The choice is returned even when printing or
// writing the file failed, and Cancelled comes only from rejecting the options dialog.
RunChoice run(Report& report, QWidget* parent)
{
    OptionsDialog options(report.texts.options,
                          QDir::current().absoluteFilePath(report.title() + QStringLiteral(".pdf")), parent);
    if (ui::executa(options) != QDialog::Accepted)
        return RunChoice::Cancelled;
    const RunChoice choice = options.choice();
    switch (choice) {
    case RunChoice::Preview:
        preview(report, report.texts.preview, report.previewZoom, report.previewMaximized, parent);
        break;
    case RunChoice::Printer:
        toPrinter(report, QString(), report.copies, report.texts);
        break;
    case RunChoice::File: {
        QString error;
        if (!toPdf(report, options.fileName(), &error, report.texts))
            ui::mensagem(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(options.fileName(), error),
                         ui::MessageKind::Warning, parent);
        break;
    }
    case RunChoice::Cancelled:
        break;
    }
    return choice;
}

}  // namespace print
