/*
 * Builds a rich-text editor from a toolbar, a Ruler, a QTextEdit and a status bar. Toolbar actions
 * change the QTextEdit's document through character, block and table formats, and refresh() reads
 * the format at the cursor back into the buttons, the ruler and the status bar. m_updating is
 * raised during that read-back so the synced controls do not write formats back. The Ruler shows
 * paragraph indents as three draggable markers and reports drags through indentsChanged, which
 * setIndents applies to the current block. Loading, clearing and opening go through the richtext
 * functions, then keepMargins(), and then mark the document unmodified.
 */
#include "platform/editor/editorwidget.h"

#include "platform/richtext/richtext.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFontComboBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace richtext {

namespace {
// Left and right margin in pixels, shared by the ruler's drawing and the document's root frame, so
// ruler position 0 lines up with where text starts.
constexpr int kGutter = 6;
// Points to ruler pixels and back, truncating as the ruler always did.
int ptToRuler(int pt) { return pt * 4 / 3; }
// Inverse of ptToRuler with truncation both ways: 9 pt gives 12 px, while 13 px gives 39/4 = 9 pt,
// so a marker moved one pixel may map to the same point value.
int rulerToPt(int px) { return px * 3 / 4; }
}  // namespace

// Each marker is a small label whose mouse events this ruler intercepts through eventFilter; the
// first-line marker sits on the top row (y 2), the other two on the bottom row (y 14).
Ruler::Ruler(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ruler"));
    setFixedHeight(26);
    auto marker = [this](const char* name, const QString& glyph) {
        auto* m = new QLabel(glyph, this);
        m->setObjectName(QString::fromLatin1(name));
        m->setFixedSize(10, 10);
        m->setAlignment(Qt::AlignCenter);
        m->installEventFilter(this);
        return m;
    };
    m_first = marker("FirstInd", QStringLiteral("\u25BC"));
    m_left = marker("LeftInd", QStringLiteral("\u25B2"));
    m_right = marker("RightInd", QStringLiteral("\u25B2"));
    // Places the markers for zero indents until the editor reports real ones.
    showIndents({});
}

// Stores the indents so resizeEvent can re-place the markers. Example: first = 18 pt gives x = 24
// + 2 = 26; left = 18 with first = 18 gives 48 + 2 = 50. The right marker is measured back from
// the widget's right edge.
void Ruler::showIndents(const Indents& i)
{
    m_ind = i;
    m_first->move(ptToRuler(i.first) + 2, 2);
    m_left->move(ptToRuler(i.left + i.first) + 2, 14);
    m_right->move(width() - ptToRuler(i.right + kGutter) - kGutter, 14);
}

// The right-indent marker's x depends on width(), so it has to be re-placed on every resize.
void Ruler::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    showIndents(m_ind);
}

// A positive value switches paintEvent from the centimetre scale to tab-stop ticks spaced this
// many pixels apart; 0 or less restores the centimetre scale.
void Ruler::setTabStops(int pixels)
{
    m_tabs = pixels;
    update();
}

void Ruler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_tabs > 0) {
        // A line across the strip and a tick at each of the first hundred tab stops.
        const int y = 12;
        p.drawLine(kGutter, y, width() - kGutter, y);
        // Stops at the hundredth stop or at the right edge, whichever comes first. With 48 px
        // stops on a 300 px ruler that gives ticks at 54 through 246.
        for (int n = 1; n <= 100 && kGutter + n * m_tabs < width(); ++n)
            p.drawLine(kGutter + n * m_tabs, y - 3, kGutter + n * m_tabs, y + 3);
        return;
    }
    // A line across the strip, a tick every half centimetre and the centimetres numbered (96 dpi).
    const int y = 12;
    // About 37.8 px per centimetre, so n counts half centimetres: n = 2 lands at x = 6 + 37 = 43
    // and is labelled "1".
    const double cm = 96.0 / 2.54;
    p.drawLine(kGutter, y, width() - kGutter, y);
    QFont f = p.font();
    f.setPixelSize(8);
    p.setFont(f);
    for (int n = 0; kGutter + n * cm / 2 < width() - kGutter; ++n) {
        const int x = kGutter + int(n * cm / 2);
        // Even positions past the origin get a number instead of a tick; odd positions get a short
        // tick (±2), and the origin gets a taller one (±3).
        if (n % 2 == 0 && n > 0)
            p.drawText(QRect(x - 10, y + 3, 20, 10), Qt::AlignCenter, QString::number(n / 2));
        else
            p.drawLine(x, y - (n % 2 ? 2 : 3), x, y + (n % 2 ? 2 : 3));
    }
}

// Handles only events for the three markers and returns true for them, so the labels never see
// their own mouse events; everything else falls through to QWidget.
bool Ruler::eventFilter(QObject* o, QEvent* e)
{
    auto* m = qobject_cast<QLabel*>(o);
    if (!m || (m != m_first && m != m_left && m != m_right))
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // Half the marker's 10 px width, so the marker is centred under the cursor while it moves
        // and x + m_offset is the marker's centre on release.
        m_offset = m->width() / 2;
        m_dragging = true;
        return true;
    case QEvent::MouseMove:
        if (m_dragging) {
            const QPoint at = m->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint());
            // Moves only along the strip; y stays on the marker's row.
            m->move(at.x() - m_offset, m->y());
        }
        return true;
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            return true;
        m_dragging = false;
        // Starts from the last shown indents, so a drag changes only the dragged marker's values.
        Indents i = m_ind;
        if (m == m_first)
            i.first = rulerToPt(m_first->x() + m_offset - kGutter);
        // Left is kept relative to the first-line indent, so moving the first-line marker also
        // recomputes left. The left marker's absolute place then stays put: left at x = 49 with
        // first = 18 gives rulerToPt(48) - 18 = 18.
        if (m == m_first || m == m_left)
            i.left = rulerToPt(m_left->x() + m_offset - kGutter) - i.first;
        if (m == m_right)
            i.right = rulerToPt(width() + m_offset - m_right->x() - 2) - 12;
        // The receiver (EditorWidget::setIndents) runs first; the markers then snap to the
        // computed point values, dropping whatever sub-point offset the drag left.
        emit indentsChanged(i);
        showIndents(i);
        return true;
    }
    default:
        return QWidget::eventFilter(o, e);
    }
}

EditorWidget::EditorWidget(QWidget* parent) : EditorWidget(Tools::Full, parent) {}

// Tools::Full adds the open, find/replace, zoom and table actions. With any other value those
// members are not created here, which is why later loops test each action before use.
EditorWidget::EditorWidget(Tools tools, QWidget* parent) : QWidget(parent)
{
    const bool full = tools == Tools::Full;
    setObjectName(QStringLiteral("RichEditor"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("StandardToolBar"));
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("Editor"));
    m_text->setAcceptRichText(true);
    m_text->setAccessibleName(QStringLiteral("Texto"));
    m_ruler = new Ruler(this);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setSizeGripEnabled(false);
    m_pos = new QLabel(this);
    m_pos->setObjectName(QStringLiteral("StatusPos"));
    m_pos->setFixedWidth(120);
    m_mod = new QLabel(this);
    m_mod->setObjectName(QStringLiteral("StatusModified"));
    m_mod->setFixedWidth(60);
    m_mod->setAlignment(Qt::AlignCenter);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("StatusHint"));
    m_hint->setMinimumWidth(50);
    m_status->addWidget(m_pos);
    m_status->addWidget(m_mod);
    // Only the hint label takes the status bar's spare width; position and modified marks keep
    // fixed widths.
    m_status->addWidget(m_hint, 1);

    // Every action gets an object name and uses its text as the tooltip; checkable ones mirror the
    // format at the cursor in refresh().
    auto acao = [this](const char* name, const QString& hint, bool checkable = false) {
        auto* a = new QAction(hint, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setCheckable(checkable);
        return a;
    };
    // Save and print only emit signals, so whoever hosts the widget decides what saving and
    // printing do.
    saveAction = acao("SaveButton", QStringLiteral("Salvar"));
    saveAction->setIconText(QStringLiteral("&Gravar"));
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    printAction = acao("PrintButton", QStringLiteral("Impressão"));
    printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    cutButton = acao("CutButton", QStringLiteral("Recortar"));
    copyButton = acao("CopyButton", QStringLiteral("Copiar"));
    pasteButton = acao("PasteButton", QStringLiteral("Colar"));
    undoButton = acao("UndoButton", QStringLiteral("Voltar"));
    // Clipboard and undo exist twice: the toolbar buttons have no shortcut, and these keyed twins
    // carry Ctrl+X/C/V/Z and are the ones updateKeys enables or disables.
    cutKey = acao("EditCutCmd", QStringLiteral("Recortar"));
    cutKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    copyKey = acao("EditCopyCmd", QStringLiteral("Copiar"));
    copyKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    pasteKey = acao("EditPasteCmd", QStringLiteral("Colar"));
    pasteKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    undoKey = acao("EditUndoCmd", QStringLiteral("Voltar"));
    undoKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    for (QAction* k : {cutKey, copyKey, pasteKey, undoKey}) {
        // The shortcuts fire only while focus is inside this widget, so several editors on one
        // window do not fight over the same keys.
        k->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(k);
    }
    boldAction = acao("BoldButton", QStringLiteral("Negrito"), true);
    italicAction = acao("ItalicButton", QStringLiteral("Itálico"), true);
    underlineAction = acao("UnderlineButton", QStringLiteral("Sublinhado"), true);
    alignLeftAction = acao("LeftAlign", QStringLiteral("Alinhar a esquerda"), true);
    alignCenterAction = acao("CenterAlign", QStringLiteral("Centralizar"), true);
    alignRightAction = acao("RightAlign", QStringLiteral("Alinhar a Direita"), true);
    // An action group is exclusive by default, so checking one alignment unchecks the other two.
    auto* alinhar = new QActionGroup(this);
    for (QAction* a : {alignLeftAction, alignCenterAction, alignRightAction})
        alinhar->addAction(a);
    bulletsAction = acao("BulletsButton", QStringLiteral("Tópicos"), true);
    fontName = new QFontComboBox(this);
    fontName->setObjectName(QStringLiteral("FontName"));
    fontName->setToolTip(QStringLiteral("Selecionar Fonte"));
    fontName->setAccessibleName(QStringLiteral("Selecionar Fonte"));
    fontName->setMaxVisibleItems(10);
    fontSize = new QSpinBox(this);
    fontSize->setObjectName(QStringLiteral("FontSize"));
    fontSize->setToolTip(QStringLiteral("Tamanho da Fonte"));
    fontSize->setAccessibleName(QStringLiteral("Tamanho da Fonte"));
    // Point sizes from 1 to 400; refresh() writes the size at the cursor here under m_updating.
    fontSize->setRange(1, 400);
    if (full) {
        openAction = acao("OpenButton", QStringLiteral("Abrir"));
        findAction = acao("FindButton", QStringLiteral("Localizar"));
        findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
        replaceAction = acao("ReplaceButton", QStringLiteral("Substituir"));
        replaceAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
        zoomInAction = acao("ZoomInButton", QStringLiteral("Aumentar zoom"));
        zoomOutAction = acao("ZoomOutButton", QStringLiteral("Diminuir zoom"));
        insertTableAction = acao("InsertTable", QStringLiteral("Inserir tabela"));
        insertRowAction = acao("InsertRow", QStringLiteral("Inserir linha"));
        insertColumnAction = acao("InsertColumn", QStringLiteral("Inserir coluna"));
        removeRowAction = acao("DeleteRow", QStringLiteral("Excluir linha"));
        removeColumnAction = acao("DeleteColumn", QStringLiteral("Excluir coluna"));
        mergeCellsAction = acao("MergeCells", QStringLiteral("Mesclar células"));
        splitCellAction = acao("SplitCell", QStringLiteral("Dividir célula"));
        bordersAction = acao("TableBorders", QStringLiteral("Bordas"), true);
        // Find and replace shortcuts get the same widget-scoped context as the clipboard keys.
        for (QAction* k : {findAction, replaceAction}) {
            k->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(k);
        }
    }

    m_bar->addAction(saveAction);
    m_bar->addAction(printAction);
    if (full)
        m_bar->addAction(openAction);
    m_bar->addSeparator();
    for (QAction* a : {cutButton, copyButton, pasteButton, undoButton})
        m_bar->addAction(a);
    m_bar->addSeparator();
    m_bar->addWidget(fontName);
    m_bar->addWidget(fontSize);
    m_bar->addSeparator();
    for (QAction* a : {boldAction, italicAction, underlineAction, alignLeftAction, alignCenterAction, alignRightAction,
                       bulletsAction})
        m_bar->addAction(a);
    if (full) {
        m_bar->addSeparator();
        for (QAction* a : {findAction, replaceAction, zoomInAction, zoomOutAction})
            m_bar->addAction(a);
        m_bar->addSeparator();
        for (QAction* a : {insertTableAction, insertRowAction, insertColumnAction, removeRowAction, removeColumnAction,
                           mergeCellsAction, splitCellAction, bordersAction})
            m_bar->addAction(a);
    }

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_bar);
    l->addWidget(m_ruler);
    l->addWidget(m_text, 1);
    l->addWidget(m_status);

    connect(saveAction, &QAction::triggered, this, &EditorWidget::saveRequested);
    connect(printAction, &QAction::triggered, this, &EditorWidget::printRequested);
    connect(cutButton, &QAction::triggered, m_text, &QTextEdit::cut);
    connect(copyButton, &QAction::triggered, m_text, &QTextEdit::copy);
    connect(pasteButton, &QAction::triggered, m_text, &QTextEdit::paste);
    connect(undoButton, &QAction::triggered, m_text, &QTextEdit::undo);
    connect(cutKey, &QAction::triggered, m_text, &QTextEdit::cut);
    connect(copyKey, &QAction::triggered, m_text, &QTextEdit::copy);
    connect(pasteKey, &QAction::triggered, m_text, &QTextEdit::paste);
    connect(undoKey, &QAction::triggered, m_text, &QTextEdit::undo);
    // Selection, undo history and clipboard contents all change which keyed actions are usable, so
    // each change re-runs updateKeys.
    connect(m_text, &QTextEdit::copyAvailable, this, [this](bool) { updateKeys(); });
    connect(m_text, &QTextEdit::undoAvailable, this, [this](bool) { updateKeys(); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &EditorWidget::updateKeys);
    // Every cursor move re-syncs the toolbar, ruler and status bar with the format where the
    // cursor now stands.
    connect(m_text, &QTextEdit::cursorPositionChanged, this, &EditorWidget::refresh);
    connect(m_text->document(), &QTextDocument::modificationChanged, this,
            [this](bool on) { m_mod->setText(on ? QStringLiteral("Modified") : QString()); });

    // Each style action builds a format holding only its own property and merges it, so other
    // properties of the selected text (font, size) are left as they were.
    auto estilo = [this](QAction* a, auto aplica) {
        connect(a, &QAction::triggered, this, [this, a, aplica] {
            // refresh() sets these controls programmatically; the guard keeps that sync from being
            // applied to the text as a user change.
            if (m_updating)
                return;
            QTextCharFormat f;
            aplica(f, a->isChecked());
            mergeFormat(f);
        });
    };
    estilo(boldAction, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    estilo(italicAction, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    estilo(underlineAction, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    connect(fontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (m_updating)
            return;
        QTextCharFormat f;
        f.setFontFamilies({font.family()});
        mergeFormat(f);
    });
    // The spin box emits valueChanged on every programmatic setValue, so this guard matters most
    // here and on the font combo.
    connect(fontSize, &QSpinBox::valueChanged, this, [this](int points) {
        if (m_updating)
            return;
        QTextCharFormat f;
        f.setFontPointSize(points);
        mergeFormat(f);
    });
    auto alinha = [this](QAction* a, Qt::Alignment al) {
        connect(a, &QAction::triggered, this, [this, al] {
            if (!m_updating)
                m_text->setAlignment(al);
        });
    };
    // AlignAbsolute keeps left and right meaning the physical side even in a right-to-left layout.
    alinha(alignLeftAction, Qt::AlignLeft | Qt::AlignAbsolute);
    alinha(alignCenterAction, Qt::AlignHCenter);
    alinha(alignRightAction, Qt::AlignRight | Qt::AlignAbsolute);
    connect(bulletsAction, &QAction::triggered, this, [this](bool on) {
        if (m_updating)
            return;
        QTextCursor c = m_text->textCursor();
        // Turning bullets on makes the block (or the selected blocks) a disc list; turning them
        // off takes only the cursor's block out of its list and sets its indent level to 0.
        if (on) {
            c.createList(QTextListFormat::ListDisc);
        } else if (QTextList* list = c.currentList()) {
            list->remove(c.block());
            QTextBlockFormat b = c.blockFormat();
            b.setIndent(0);
            c.setBlockFormat(b);
        }
    });
    connect(m_ruler, &Ruler::indentsChanged, this, &EditorWidget::setIndents);
    if (full) {
        connect(openAction, &QAction::triggered, this, [this] {
            // Opening replaces the document, so a read-only editor ignores the button even if it
            // was still enabled.
            if (m_text->isReadOnly())
                return;
            if (const auto f = ui::escolhearquivo(QStringLiteral("Abrir"), QStringLiteral("Texto (*.rtf *.txt)"), this))
                openFile(*f);
        });
        connect(findAction, &QAction::triggered, this, &EditorWidget::askFind);
        connect(replaceAction, &QAction::triggered, this, &EditorWidget::askReplace);
        // Zoom moves in steps of 10 percent; setZoom clamps and keeps m_zoom in step with what was
        // actually applied.
        connect(zoomInAction, &QAction::triggered, this, [this] { setZoom(m_zoom + 10); });
        connect(zoomOutAction, &QAction::triggered, this, [this] { setZoom(m_zoom - 10); });
        connect(insertTableAction, &QAction::triggered, this, &EditorWidget::askTable);
        connect(insertRowAction, &QAction::triggered, this, &EditorWidget::insertRow);
        connect(insertColumnAction, &QAction::triggered, this, &EditorWidget::insertColumn);
        connect(removeRowAction, &QAction::triggered, this, &EditorWidget::removeRow);
        connect(removeColumnAction, &QAction::triggered, this, &EditorWidget::removeColumn);
        connect(mergeCellsAction, &QAction::triggered, this, &EditorWidget::mergeCells);
        connect(splitCellAction, &QAction::triggered, this, &EditorWidget::splitCell);
        connect(bordersAction, &QAction::triggered, this, [this](bool on) {
            // Checked draws a one-point solid border on the table and its cells; unchecked removes
            // them.
            if (!m_updating)
                setTableBorder(on ? 1 : 0);
        });
    } else {
        // Without the table and paragraph tools, the ruler shows the text edit's tab stops instead
        // of centimetres.
        m_ruler->setTabStops(qRound(m_text->tabStopDistance()));
    }

    // New text starts in the system's default font.
    QFont base = QApplication::font();
    m_text->document()->setDefaultFont(base);
    m_text->setCurrentFont(base);
    // Applies the gutter margins and syncs every control with the empty document before the widget
    // is first shown.
    keepMargins();
    refresh();
    updateKeys();
}

void EditorWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    keepMargins();
}

void EditorWidget::keepMargins()
{
    QTextFrame* root = m_text->document()->rootFrame();
    QTextFrameFormat f = root->frameFormat();
    // Returns early when the margins already match, so repeated resizes do not touch the document.
    if (f.leftMargin() == kGutter && f.rightMargin() == kGutter)
        return;
    // Not an edit of the text: the document stays as modified as it was.
    const bool modified = m_text->document()->isModified();
    f.setLeftMargin(kGutter);
    f.setRightMargin(kGutter);
    root->setFrameFormat(f);
    // Restores the flag that the frame-format change would otherwise set.
    m_text->document()->setModified(modified);
}

void EditorWidget::mergeFormat(const QTextCharFormat& f)
{
    QTextCursor c = m_text->textCursor();
    // Changes the selected text, if there is a selection; the next line makes text typed at the
    // cursor take the same format.
    c.mergeCharFormat(f);
    m_text->mergeCurrentCharFormat(f);
}

void EditorWidget::updateKeys()
{
    const bool selected = m_text->textCursor().hasSelection();
    // Cut and paste also need a writable editor; copy needs only a selection.
    cutKey->setEnabled(selected && !m_text->isReadOnly());
    copyKey->setEnabled(selected);
    undoKey->setEnabled(m_text->document()->isUndoAvailable());
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Paste is enabled only when the clipboard holds something QTextEdit can insert: plain text,
    // HTML or an image.
    pasteKey->setEnabled(mime && !m_text->isReadOnly() && (mime->hasText() || mime->hasHtml() || mime->hasImage()));
}

void EditorWidget::setRtf(const QByteArray& data)
{
    // Loading counts as editing the document, so the modified flag is cleared only after the
    // margins are reapplied.
    richtext::read(data, *m_text->document());
    keepMargins();
    m_text->document()->setModified(false);
    refresh();
}

QByteArray EditorWidget::rtf() const { return richtext::write(*m_text->document()); }

bool EditorWidget::isModified() const { return m_text->document()->isModified(); }

void EditorWidget::setModified(bool on) { m_text->document()->setModified(on); }

void EditorWidget::setReadOnly(bool on)
{
    m_text->setReadOnly(on);
    // Read-only disables every action that would change the text; copy, find, print and zoom stay
    // usable. Null entries are skipped.
    for (QAction* a : {saveAction,         cutButton,       pasteButton,        undoButton,        boldAction,
                       italicAction,       underlineAction, alignLeftAction,    alignCenterAction, alignRightAction,
                       bulletsAction,      openAction,      replaceAction,      insertTableAction, insertRowAction,
                       insertColumnAction, removeRowAction, removeColumnAction, mergeCellsAction,  splitCellAction,
                       bordersAction})
        if (a)
            a->setEnabled(!on);
    fontName->setEnabled(!on);
    fontSize->setEnabled(!on);
    m_ruler->setEnabled(!on);
    // The keyed clipboard actions depend on read-only too, so they are re-evaluated here.
    updateKeys();
}

bool EditorWidget::isReadOnly() const { return m_text->isReadOnly(); }

void EditorWidget::clear()
{
    m_text->document()->clear();
    // Clearing text alone would keep the previous document's page settings.
    clearPageSetup(*m_text->document());
    keepMargins();
    m_text->document()->setModified(false);
    refresh();
}

bool EditorWidget::openFile(const QString& path)
{
    // The document is reset to unmodified and re-synced whether or not the read succeeded; the
    // result is only passed back.
    const bool lido = richtext::readFile(path, *m_text->document());
    keepMargins();
    m_text->document()->setModified(false);
    refresh();
    return lido;
}

PageSetup EditorWidget::pageSetup() const { return richtext::pageSetup(*m_text->document()); }

void EditorWidget::setPageSetup(const PageSetup& page) { richtext::setPageSetup(*m_text->document(), page); }

bool EditorWidget::find(const QString& text, bool fromStart)
{
    if (text.isEmpty())
        return false;
    // Kept as the default text of the next find or replace prompt.
    m_lastFind = text;
    QTextCursor from = m_text->textCursor();
    if (fromStart)
        from.movePosition(QTextCursor::Start);
    // When the cursor has a selection the search starts after it, so calling find again with
    // fromStart false moves to the next match.
    const QTextCursor found = m_text->document()->find(text, from);
    if (found.isNull())
        return false;
    m_text->setTextCursor(found);
    return true;
}

bool EditorWidget::replaceSelection(const QString& text)
{
    QTextCursor c = m_text->textCursor();
    // Returns false without changing anything when nothing is selected or the editor is read-only.
    if (!c.hasSelection() || m_text->isReadOnly())
        return false;
    c.insertText(text);
    m_text->setTextCursor(c);
    return true;
}

int EditorWidget::replaceAll(const QString& text, const QString& with)
{
    if (text.isEmpty() || m_text->isReadOnly())
        return 0;
    int n = 0;
    QTextCursor edit(m_text->document());
    // The whole replacement is one edit block, so a single undo restores every occurrence.
    edit.beginEditBlock();
    QTextCursor c = m_text->document()->find(text, 0);
    while (!c.isNull()) {
        c.insertText(with);
        ++n;
        // Searching on from the end of the inserted text means a replacement that contains the
        // searched text is not matched again: "a" to "aa" ends after one pass.
        c = m_text->document()->find(text, c);
    }
    edit.endEditBlock();
    return n;
}

void EditorWidget::askFind()
{
    const auto t = ui::entrada(QStringLiteral("Localizar"), QStringLiteral("Texto:"), m_lastFind, this);
    // A cancelled prompt shows nothing; an empty answer makes find() fail and shows the not-found
    // message.
    if (t && !find(*t, true))
        ui::mensagem(QStringLiteral("Texto não encontrado"), ui::MessageKind::Information, this);
}

void EditorWidget::askReplace()
{
    if (m_text->isReadOnly())
        return;
    const auto t = ui::entrada(QStringLiteral("Substituir"), QStringLiteral("Localizar:"), m_lastFind, this);
    // Cancelling, or an empty search text, stops here; an empty replacement is accepted and
    // deletes each match.
    if (!t || t->isEmpty())
        return;
    const auto novo = ui::entrada(QStringLiteral("Substituir"), QStringLiteral("Substituir por:"), QString(), this);
    if (!novo)
        return;
    m_lastFind = *t;
    if (replaceAll(*t, *novo) == 0)
        ui::mensagem(QStringLiteral("Texto não encontrado"), ui::MessageKind::Information, this);
}

void EditorWidget::askTable()
{
    if (m_text->isReadOnly())
        return;
    const auto t =
        ui::entrada(QStringLiteral("Inserir tabela"), QStringLiteral("Linhas x colunas:"), QStringLiteral("2x2"), this);
    if (!t)
        return;
    // Example: "3 X 4" splits on the letter in either case into "3 " and " 4", which trim to 3
    // rows and 4 columns.
    const QStringList p = t->split(QLatin1Char('x'), Qt::SkipEmptyParts, Qt::CaseInsensitive);
    const int linhas = p.value(0).trimmed().toInt();
    const int colunas = p.value(1).trimmed().toInt();
    // Text that is not a number reads as 0 and is ignored without a message, as is anything past
    // 500 rows or 60 columns.
    if (linhas > 0 && colunas > 0 && linhas <= 500 && colunas <= 60)
        insertTable(linhas, colunas);
}

void EditorWidget::insertTable(int rows, int columns)
{
    // New tables span the full text width with single collapsed one-point borders and no spacing
    // between cells.
    QTextTableFormat f;
    f.setBorder(1);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setCellPadding(2);
    f.setCellSpacing(0);
    f.setBorderCollapse(true);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor c = m_text->textCursor();
    QTextTable* t = c.insertTable(rows, columns, f);
    // Typing goes on in the first cell.
    m_text->setTextCursor(t->cellAt(0, 0).firstCursorPosition());
    refresh();
}

bool EditorWidget::insertRow()
{
    const QTextCursor c = m_text->textCursor();
    QTextTable* t = c.currentTable();
    if (!t || m_text->isReadOnly())
        return false;
    // The new row goes below the cursor's row, and the new column (next function) to its right.
    t->insertRows(t->cellAt(c).row() + 1, 1);
    return true;
}

bool EditorWidget::insertColumn()
{
    const QTextCursor c = m_text->textCursor();
    QTextTable* t = c.currentTable();
    if (!t || m_text->isReadOnly())
        return false;
    t->insertColumns(t->cellAt(c).column() + 1, 1);
    return true;
}

bool EditorWidget::removeRow()
{
    const QTextCursor c = m_text->textCursor();
    QTextTable* t = c.currentTable();
    if (!t || m_text->isReadOnly())
        return false;
    // Removes the row or column holding the cursor itself.
    t->removeRows(t->cellAt(c).row(), 1);
    return true;
}

bool EditorWidget::removeColumn()
{
    const QTextCursor c = m_text->textCursor();
    QTextTable* t = c.currentTable();
    if (!t || m_text->isReadOnly())
        return false;
    t->removeColumns(t->cellAt(c).column(), 1);
    return true;
}

bool EditorWidget::mergeCells()
{
    const QTextCursor c = m_text->textCursor();
    QTextTable* t = c.currentTable();
    // Merging needs a rectangular selection of cells; a selection of text inside one cell does not
    // qualify.
    if (!t || !c.hasComplexSelection() || m_text->isReadOnly())
        return false;
    t->mergeCells(c);
    return true;
}

bool EditorWidget::splitCell()
{
    const QTextCursor c = m_text->textCursor();
    QTextTable* t = c.currentTable();
    if (!t || m_text->isReadOnly())
        return false;
    const QTextTableCell cell = t->cellAt(c);
    // Only a merged cell can be split; it goes back to 1x1 cells.
    if (cell.rowSpan() == 1 && cell.columnSpan() == 1)
        return false;
    t->splitCell(cell.row(), cell.column(), 1, 1);
    return true;
}

bool EditorWidget::setTableBorder(double points)
{
    QTextTable* t = m_text->textCursor().currentTable();
    if (!t || m_text->isReadOnly())
        return false;
    // A width of 0 also switches the style to none, so no hairline border remains.
    const auto estilo = points > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
    QTextCursor edit(m_text->document());
    edit.beginEditBlock();
    QTextTableFormat f = t->format();
    f.setBorder(points);
    f.setBorderStyle(estilo);
    t->setFormat(f);
    // Cells read from RTF carry borders of their own: they follow the table.
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            QTextTableCell cell = t->cellAt(r, c);
            // A merged cell is returned from each position it covers; only its top-left position
            // passes this test, so each cell is formatted once.
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setBorder(points);
            cf.setBorderStyle(estilo);
            cell.setFormat(cf);
        }
    edit.endEditBlock();
    refresh();
    return true;
}

void EditorWidget::setZoom(int percent)
{
    // Example: at 100 percent, asking for 125 gives (125 - 100) / 10 = 2 steps and m_zoom becomes
    // 120; the remainder is dropped, not rounded.
    percent = std::clamp(percent, 30, 400);
    // zoomIn works in steps of one point of the view's font: keep the view's own base size apart.
    const int passos = (percent - m_zoom) / 10;
    if (passos > 0)
        m_text->zoomIn(passos);
    else if (passos < 0)
        m_text->zoomOut(-passos);
    m_zoom += passos * 10;
}

Indents EditorWidget::indents() const
{
    // Block margins are document pixels at 96 dpi: three quarters of a point... four thirds of a pixel.
    const QTextBlockFormat b = m_text->textCursor().blockFormat();
    Indents i;
    // First-line indent is the block's left margin plus its text indent (negative for a hanging
    // indent). Left is how far later lines sit past the first line. Example: margin 48, text
    // indent -24 gives first 18 and left 18.
    i.first = int((b.leftMargin() + b.textIndent()) * 3 / 4);
    i.left = int(-b.textIndent() * 3 / 4);
    i.right = int(b.rightMargin() * 3 / 4);
    return i;
}

void EditorWidget::setIndents(const Indents& i)
{
    QTextCursor c = m_text->textCursor();
    QTextBlockFormat b = c.blockFormat();
    // Inverse of indents(): first 18 and left 18 give a left margin of 48 px and a text indent of
    // -24 px.
    b.setLeftMargin((i.first + i.left) * 4.0 / 3);
    b.setTextIndent(-i.left * 4.0 / 3);
    b.setRightMargin(i.right * 4.0 / 3);
    c.setBlockFormat(b);
    // The markers are redrawn from the document's values, so they show what was stored after the
    // pixel round trip.
    m_ruler->showIndents(indents());
}

void EditorWidget::refresh()
{
    const QTextCursor c = m_text->textCursor();
    // Line and column are counted from 1.
    m_pos->setText(QString::asprintf("Line: %3d   Col: %3d", c.blockNumber() + 1, c.positionInBlock() + 1));
    m_mod->setText(isModified() ? QStringLiteral("Modified") : QString());
    // Raised before any control is set, so the signals those setters emit are ignored by the
    // handlers above.
    m_updating = true;
    const QTextCharFormat f = m_text->currentCharFormat();
    const QFont font = f.font();
    boldAction->setChecked(font.bold());
    italicAction->setChecked(font.italic());
    underlineAction->setChecked(font.underline());
    // A font with no point size (pixel-sized or unset) reports a value of 0 or less; the
    // application font's size is shown instead.
    fontSize->setValue(qRound(font.pointSizeF() > 0 ? font.pointSizeF() : QApplication::font().pointSizeF()));
    fontName->setCurrentFont(font);
    const Qt::Alignment al = m_text->alignment();
    // Justified text and anything without a centre or right flag show as left-aligned.
    if (al & Qt::AlignHCenter)
        alignCenterAction->setChecked(true);
    else if (al & Qt::AlignRight)
        alignRightAction->setChecked(true);
    else
        alignLeftAction->setChecked(true);
    bulletsAction->setChecked(c.currentList() != nullptr);
    const QTextTable* tabela = c.currentTable();
    const QTextTableCell celula = tabela ? tabela->cellAt(c) : QTextTableCell();
    if (bordersAction)
        bordersAction->setChecked(tabela &&
                                  (celula.isValid() && celula.format().hasProperty(QTextFormat::TableCellTopBorder)
                                       ? celula.format().toTableCellFormat().topBorder() > 0
                                       : tabela->format().border() > 0));
    // Table tools are enabled only while the cursor is inside a table of a writable editor.
    for (QAction* a : {insertRowAction, insertColumnAction, removeRowAction, removeColumnAction, mergeCellsAction,
                       splitCellAction, bordersAction})
        if (a)
            a->setEnabled(tabela && !m_text->isReadOnly());
    // Cleared before the ruler and key updates, which change no toolbar state that the handlers
    // react to.
    m_updating = false;
    m_ruler->showIndents(indents());
    updateKeys();
}

}  // namespace richtext
