#pragma once
// The rich-text editing widget of the program's text windows: a toolbar (save, print, clipboard, undo,
// font, size, style, alignment, bullets; with the full tool set also open, find and replace, zoom and
// tables), a ruler with the paragraph's indent markers, the text and a status bar (cursor line and
// column, modified). Windows put it in their layout and answer its save and print requests.
#include "platform/richtext/richtext.h"

#include <QByteArray>
#include <QLabel>
#include <QString>
#include <QWidget>

class QAction;
class QActionGroup;
class QMenu;
class QFontComboBox;
class QSpinBox;
class QStatusBar;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

namespace richtext {

// Paragraph indents in points, as word processors give them: the first line from the left edge, the
// other lines from the first line, the right indent from the right edge.
struct Indents {
    int first = 0;
    int left = 0;
    int right = 0;
};

// The strip above the text with three markers: first-line indent, left indent, right indent. Positions
// convert between points and pixels by 4/3 (96 dpi) with a gutter of 6 pixels, truncating.
class Ruler : public QWidget {
    Q_OBJECT
public:
    explicit Ruler(QWidget* parent = nullptr);
    // Ticks at every tab stop of the text (pixels apart) instead of numbered centimetres.
    void setTabStops(int pixels);
    QLabel* firstMarker() const { return m_first; }
    QLabel* leftMarker() const { return m_left; }
    QLabel* rightMarker() const { return m_right; }
    // Places the markers for a paragraph's indents.
    void showIndents(const Indents& i);

signals:
    // A marker was let go: the indents it stands for.
    void indentsChanged(const Indents& i);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* m_first;
    QLabel* m_left;
    QLabel* m_right;
    Indents m_ind;
    int m_tabs = 0;
    int m_offset = 0;
    bool m_dragging = false;
};

class EditorWidget : public QWidget {
    Q_OBJECT
public:
    // Basic: only the word-processing controls (no open, find and replace, zoom or tables; the ruler
    // ticks at the tab stops). The actions of the full set are then null.
    enum class Tools { Full, Basic };
    explicit EditorWidget(QWidget* parent = nullptr);
    EditorWidget(Tools tools, QWidget* parent);

    QTextEdit* textEdit() const { return m_text; }
    QToolBar* toolBar() const { return m_bar; }
    Ruler* ruler() const { return m_ruler; }
    QStatusBar* statusBar() const { return m_status; }

    // Toolbar buttons (always enabled) and the keys of the same actions (enabled while they can act).
    QAction* saveAction;
    QAction* printAction;
    QAction* cutButton;
    QAction* copyButton;
    QAction* pasteButton;
    QAction* undoButton;
    QAction* cutKey;
    QAction* copyKey;
    QAction* pasteKey;
    QAction* undoKey;
    QAction* boldAction;
    QAction* italicAction;
    QAction* underlineAction;
    QAction* alignLeftAction;
    QAction* alignCenterAction;
    QAction* alignRightAction;
    QAction* bulletsAction;
    QFontComboBox* fontName;
    QSpinBox* fontSize;
    QAction* openAction = nullptr;
    QAction* findAction = nullptr;
    QAction* replaceAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* insertTableAction = nullptr;
    QAction* insertRowAction = nullptr;
    QAction* insertColumnAction = nullptr;
    QAction* removeRowAction = nullptr;
    QAction* removeColumnAction = nullptr;
    QAction* mergeCellsAction = nullptr;
    QAction* splitCellAction = nullptr;
    QAction* bordersAction = nullptr;

    // The text: RTF, or plain text read as RTF readers do.
    void setRtf(const QByteArray& data);
    QByteArray rtf() const;
    bool isModified() const;
    void setModified(bool on);
    // Read-only: the text can be selected and copied; the toolbar's editing actions are off.
    void setReadOnly(bool on);
    bool isReadOnly() const;
    // Empties the text (the page set-up goes with it).
    void clear();
    // Loads an RTF (or plain text) file; false when it cannot be read.
    bool openFile(const QString& path);

    // Page size and margins the text is printed on (carried by the document and its RTF).
    PageSetup pageSetup() const;
    void setPageSetup(const PageSetup& page);

    // Finds `text` from the start of the document (or after the cursor) and selects it.
    bool find(const QString& text, bool fromStart = true);
    // Replaces the selection found by find(); false when nothing is selected.
    bool replaceSelection(const QString& text);
    // Replaces every occurrence; returns how many.
    int replaceAll(const QString& text, const QString& with);

    // Tables at the cursor. A new table has borders of one point.
    void insertTable(int rows, int columns);
    bool insertRow();
    bool insertColumn();
    bool removeRow();
    bool removeColumn();
    // Merges the selected cells; splits the merged cell at the cursor back to single cells.
    bool mergeCells();
    bool splitCell();
    // Border width of the table at the cursor, in points (0 removes the borders).
    bool setTableBorder(double points);

    // Zoom of the view in percent (the text's size is not changed).
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    // The current paragraph's indents, in points.
    Indents indents() const;
    void setIndents(const Indents& i);
    // Refreshes the toolbar, ruler and status from the cursor.
    void refresh();

signals:
    void saveRequested();
    void printRequested();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void mergeFormat(const QTextCharFormat& f);
    void askFind();
    void askReplace();
    void askTable();
    void updateKeys();
    void keepMargins();

    QToolBar* m_bar;
    Ruler* m_ruler;
    QTextEdit* m_text;
    QStatusBar* m_status;
    QLabel* m_pos;
    QLabel* m_mod;
    QLabel* m_hint;
    bool m_updating = false;
    int m_zoom = 100;
    QString m_lastFind;
};

}  // namespace richtext
