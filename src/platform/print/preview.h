#pragma once
// The print preview: the pages of a document on screen, with buttons to print them, save them as
// PDF, move between pages and zoom. Printing from a workstation without printer says so.
#include "platform/print/document.h"

#include <QDialog>
#include <QWidget>
#include <exception>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace print {

class Report;

class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    // Draws the pages at once.
    explicit PreviewWidget(Document& doc, QWidget* parent = nullptr);
    // Raises again an exception that the document's drawing threw.
    void throwIfFailed();
    ~PreviewWidget() override;

    QPrintPreviewWidget* view() const { return m_view; }
    QToolBar* toolBar() const { return m_bar; }
    int pageCount() const;
    int currentPage() const;
    void setZoomPercent(int percent);
    // Prints on the default printer; false when there is none (the user is told).
    bool printDocument();
    // Saves a PDF file; with no path the user is asked for one. False when nothing was saved.
    bool savePdf(const QString& path = QString());
    // Draws the pages again (after the document changed).
    void refresh();

signals:
    void closeRequested();

private:
    void updatePageLabel();

    Document& m_doc;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view;
    QToolBar* m_bar;
    QLabel* m_pageLabel;
    std::exception_ptr m_failure;
};

// A window holding the preview, closed by its "Fechar" button.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(Document& doc, const QString& caption, QWidget* parent = nullptr);
    PreviewWidget* preview;
};

// Shows the preview of a document modally.
int preview(Document& doc, const QString& caption, int zoomPercent = 100, bool maximized = false,
            QWidget* parent = nullptr);

// The three outputs of a window that builds a report: its modal show previews it (maximized),
// and it prints it or writes it as a PDF file. A null `doc` (the window built none and said why)
// does nothing: the show is rejected, the others return false. A PDF that cannot be written says so.
int showReport(Document* doc, const QString& caption, QWidget* parent);
bool printReport(Document* doc);
bool reportToPdf(Document* doc, const QString& path, QWidget* parent);

// Where a print run goes, as chosen in the options dialog.
enum class RunChoice { Cancelled, Preview, Printer, File };

// The options dialog of a print run: printer, preview or a PDF file.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(const QString& caption, const QString& suggestedFile, QWidget* parent = nullptr);
    RunChoice choice() const;
    QString fileName() const;
    class QRadioButton* toPrinter;
    class QRadioButton* toPreview;
    class QRadioButton* toFile;
    class QLineEdit* file;
};

// Runs a report: the options dialog, then preview, printer or PDF file as the user chooses.
RunChoice run(Report& report, QWidget* parent = nullptr);

}  // namespace print
