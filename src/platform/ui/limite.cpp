#include "platform/ui/limite.h"

#include "platform/ui/caixas.h"
#include "platform/ui/storedtext.h"
#include "platform/ui/texto.h"

#include "platform/text/windows1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace ui {

namespace {

using detalhe::caixaDe;
using detalhe::quebraDupla;
using detalhe::somenteLeitura;

const char* const kLimite = "clinicaLimite";
const char* const kLigado = "clinicaLimiteLigado";

// The box whose user entry is being delivered (see EntradaLimitada), on this thread.
thread_local QWidget* g_emEntrada = nullptr;
// An undo or redo key is being delivered: what it gives back is the user's own text, never cut.
thread_local bool g_desfazendo = false;

QTextDocument* documento(QWidget* caixa)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(caixa))
        return pt->document();
    if (auto* rt = qobject_cast<QTextEdit*>(caixa))
        return rt->document();
    return nullptr;
}

QTextCursor cursorDe(QWidget* caixa)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(caixa))
        return pt->textCursor();
    if (auto* rt = qobject_cast<QTextEdit*>(caixa))
        return rt->textCursor();
    return QTextCursor();
}

bool quebra(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// Whether what the box just took is an undo or a redo: the text as it was, never cut. By whatever road
// it comes (a key, the box's menu, the program), an undo leaves a redo step behind, and every entry
// clears them.
bool desfazendo(QWidget* caixa)
{
    if (g_desfazendo)
        return true;
    if (auto* le = qobject_cast<QLineEdit*>(caixa))
        return le->isRedoAvailable();
    const QTextDocument* d = documento(caixa);
    return d && d->isRedoAvailable();
}

// The characters the box's text takes as stored.
int comprimento(QWidget* caixa)
{
    if (auto* le = qobject_cast<QLineEdit*>(caixa))
        return int(le->text().size());
    QTextDocument* d = documento(caixa);
    if (!d)
        return 0;
    return d->characterCount() - 1 + (quebraDupla(caixa) ? d->blockCount() - 1 : 0);
}

// The characters of the selection as stored: what an entry replaces.
int selecionado(QWidget* caixa)
{
    if (auto* le = qobject_cast<QLineEdit*>(caixa))
        return int(le->selectedText().size());
    const QTextCursor c = cursorDe(caixa);
    if (!c.hasSelection())
        return 0;
    int n = c.selectionEnd() - c.selectionStart();
    if (quebraDupla(caixa)) {
        const QString t = c.selectedText();
        n += int(std::count_if(t.cbegin(), t.cend(), quebra));
    }
    return n;
}

// The length an entry may leave: the limit, or what stays of a longer text once the entry has taken
// away what it replaces.
int permitido(QWidget* caixa, int restante) { return std::max(lengthLimit(caixa), restante); }

// Only what the user enters: a typed character or line break, a paste, a composed text, a drop, a
// middle-button paste. A function key or a shortcut that makes the window load a text into the box is
// the program's doing, and so is an undo. The second value tells whether the entry replaces the
// selection (a drop or a middle-button paste goes in beside it).
bool entradaDoUsuario(QEvent* e, bool& trocaSelecao)
{
    trocaSelecao = true;
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Paste))
            return true;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString t = k->text();
        return !t.isEmpty() && (t.at(0).isPrint() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                                k->key() == Qt::Key_Tab);
    }
    case QEvent::InputMethod:
        return !static_cast<QInputMethodEvent*>(e)->commitString().isEmpty();
    case QEvent::Drop:
        trocaSelecao = false;
        return true;
    case QEvent::MouseButtonRelease:
        trocaSelecao = false;
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

// Takes back `excesso` characters the user just brought in: those before the cursor, where an entry
// leaves it, or the text's end when the cursor stands too near the start.
void devolve(QWidget* caixa, int excesso)
{
    if (auto* le = qobject_cast<QLineEdit*>(caixa)) {
        const int fim = le->cursorPosition() >= excesso ? le->cursorPosition() : int(le->text().size());
        QString t = le->text();
        t.remove(fim - excesso, excesso);
        le->setText(t);
        le->setCursorPosition(fim - excesso);
        return;
    }
    QTextDocument* d = documento(caixa);
    if (!d)
        return;
    const bool dupla = quebraDupla(caixa);
    int fim = d->characterCount() - 1;
    if (const int p = cursorDe(caixa).position(); p >= excesso)
        fim = p;
    int inicio = fim;
    for (int peso = 0; peso < excesso && inicio > 0; --inicio)
        peso += dupla && quebra(d->characterAt(inicio - 1)) ? 2 : 1;
    QTextCursor c(d);
    c.joinPreviousEditBlock();
    c.setPosition(inicio);
    c.setPosition(fim, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.endEditBlock();
}

// The first `n` characters of `t`, a character made of two halves taken whole or not at all.
QString primeiros(const QString& t, int n)
{
    if (n <= 0)
        return QString();
    if (n < t.size() && t.at(n - 1).isHighSurrogate())
        --n;
    return t.left(n);
}

// Ends the line box's current undo step: a cursor move does it, so move there and back, keeping the
// selection as it was.
void separa(QLineEdit* le)
{
    const int p = le->cursorPosition();
    const int tamanho = int(le->text().size());
    if (tamanho == 0)
        return;
    const bool temsel = le->hasSelectedText();
    const int ini = le->selectionStart(), n = int(le->selectedText().size());
    le->setCursorPosition(p > 0 ? p - 1 : 1);
    if (!temsel)
        le->setCursorPosition(p);
    else if (p == ini)
        le->setSelection(ini + n, -n);
    else
        le->setSelection(ini, n);
}

// Puts what the user inserts into a line box, cut to the room the limit leaves (nothing when there is
// none); a paste (`passo`) as one undo step of its own, like Qt's own paste.
void insereLimitado(QLineEdit* le, const QString& bruto, bool passo)
{
    const int restante = comprimento(le) - selecionado(le);
    const QString t = primeiros(storedForm(le, bruto), lengthLimit(le) - restante);
    // With no room and nothing selected the entry is refused whole: the box keeps its text and its
    // undo history. A selection is replaced by what fits, nothing when the rest is still over.
    if (t.isEmpty() && !le->hasSelectedText())
        return;
    if (passo)
        separa(le);
    le->insert(t);
    if (passo)
        separa(le);
}

// A text box's paste, bound by its limit like the user's other entries.
void colaNaCaixa(QWidget* caixa)
{
    const int antes = permitido(caixa, comprimento(caixa) - selecionado(caixa));
    QWidget* fora = g_emEntrada;
    g_emEntrada = caixa;
    if (auto* pt = qobject_cast<QPlainTextEdit*>(caixa))
        pt->paste();
    else if (auto* rt = qobject_cast<QTextEdit*>(caixa))
        rt->paste();
    g_emEntrada = fora;
    if (const int excesso = comprimento(caixa) - antes; excesso > 0)
        devolve(caixa, excesso);
}

void colaLimitado(QWidget* caixa)
{
    if (somenteLeitura(caixa))
        return;
    if (auto* le = qobject_cast<QLineEdit*>(caixa)) {
        const QClipboard* area = QGuiApplication::clipboard();
        const QString t = area ? area->text() : QString();
        if (!t.isEmpty() || le->hasSelectedText())
            insereLimitado(le, t, true);
        return;
    }
    colaNaCaixa(caixa);
}

bool acaoDeColar(const QAction* a)
{
    if (a->objectName() == QLatin1String("edit-paste"))
        return true;
    const QString t = a->text().section(QLatin1Char('\t'), 0, 0);
    return t == QCoreApplication::translate("QLineEdit", "&Paste") ||
           t == QCoreApplication::translate("QWidgetTextControl", "&Paste");
}

// The Paste of a limited box's own context menu pastes within the limit. Qt runs the menu's action
// after the event that opened it has returned, so the action itself is bound.
void ligaMenu(QWidget* caixa, QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        if (!acaoDeColar(a))
            continue;
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QPointer<QMenu> m(menu);
        QObject::connect(a, &QAction::triggered, caixa, [caixa, m] {
            if (m)
                m->close();
            colaLimitado(caixa);
        });
        // The menu's own bookkeeping of a chosen action.
        if (menu->metaObject()->indexOfSlot("_q_actionTriggered()") >= 0)
            QObject::connect(a, SIGNAL(triggered()), menu, SLOT(_q_actionTriggered()));
    }
}

// A paste the program asks of a text box (its paste() slot) comes by no user event: it is known by the
// text it inserts, the clipboard's. A text the program loads (setPlainText, the rich-text reader) goes in
// with the undo off, whatever the clipboard holds.
void ligadocumento(QWidget* caixa, QTextDocument* d)
{
    auto emCurso = std::make_shared<bool>(false);
    QObject::connect(d, &QTextDocument::contentsChange, caixa, [caixa, d, emCurso](int pos, int removidos, int novos) {
        if (*emCurso || novos <= 0 || g_emEntrada == caixa || lengthLimit(caixa) <= 0 || somenteLeitura(caixa) ||
            !d->isUndoRedoEnabled() || desfazendo(caixa))
            return;
        const int total = d->characterCount() - 1;
        const int excesso = total - std::max(lengthLimit(caixa), total - novos + removidos);
        if (excesso <= 0)
            return;
        const QClipboard* area = QGuiApplication::clipboard();
        const QString colado = area ? area->text() : QString();
        if (colado.isEmpty())
            return;
        QTextCursor c(d);
        c.setPosition(pos);
        c.setPosition(std::min(pos + novos, total), QTextCursor::KeepAnchor);
        QString inserido = c.selectedText();
        inserido.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
        QString esperado = colado;
        esperado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (inserido != esperado && inserido != text::toWindows1252(esperado))
            return;
        *emCurso = true;
        const int fim = std::min(pos + novos, total);
        c.joinPreviousEditBlock();
        c.setPosition(std::max(pos, fim - excesso));
        c.setPosition(fim, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.endEditBlock();
        *emCurso = false;
    });
}

bool ligaumavez(QWidget* caixa)
{
    if (caixa->property(kLigado).toBool())
        return false;
    caixa->setProperty(kLigado, true);
    return true;
}

QLineEdit* linhaLimitada(QObject* o)
{
    auto* le = qobject_cast<QLineEdit*>(caixaDe(o));
    if (!le || lengthLimit(le) <= 0 || le->isReadOnly() || !le->inputMask().isEmpty())
        return nullptr;
    return le;
}

// Stands in for a line box's validator while a key is delivered only to be judged: the box's own rule
// (its key filters, then its validator) says whether it takes the key, and the box keeps its text.
class Sonda : public QValidator {
public:
    Sonda(QLineEdit* caixa, const QValidator* proprio) : QValidator(caixa), m_proprio(proprio) {}
    State validate(QString& input, int& pos) const override
    {
        QString copia = input;
        int p = pos;
        m_aceita = !m_proprio || m_proprio->validate(copia, p) != Invalid;
        m_julgou = true;
        return Invalid;
    }
    bool aceita() const { return m_julgou && m_aceita; }

private:
    QPointer<const QValidator> m_proprio;
    mutable bool m_julgou = false;
    mutable bool m_aceita = false;
};

// Whether the field's own rule takes a typed key: it goes its usual way through the window's filters to
// the box, whose validator only notes the verdict.
bool regraAceita(QLineEdit* le, QObject* receiver, QEvent* event)
{
    const QPointer<QLineEdit> caixa(le);
    const QValidator* proprio = le->validator();
    auto* sonda = new Sonda(le, proprio);
    le->setValidator(sonda);
    static_cast<QApplication*>(QCoreApplication::instance())->QApplication::notify(receiver, event);
    if (!caixa)
        return false;
    // The stored-text hook may have wrapped the stand-in on the way: that wrapper goes with it.
    if (const QValidator* v = le->validator(); v && v != sonda && v != proprio && v->parent() == le)
        delete v;
    le->setValidator(proprio);
    const bool aceita = sonda->aceita();
    delete sonda;
    return aceita;
}

// A typed key: its text when it brings a character (no shortcut), empty otherwise.
QString digitado(const QKeyEvent* k)
{
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint() ||
        (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QString();
    return t;
}

// A key with no room for all it brings goes in as far as the limit leaves room (a full box takes
// nothing; a selection it replaces goes), and only when the field's own rule takes it: a key the rule
// refuses changes nothing. True when the key was taken here.
bool teclaLimitada(QLineEdit* le, QKeyEvent* k)
{
    const QString t = digitado(k);
    if (t.isEmpty())
        return false;
    const int sala = lengthLimit(le) - (comprimento(le) - selecionado(le));
    const QString convertido = storedForm(le, t);
    if (convertido.size() <= sala)
        return false;  // it fits: its usual way, where the window's key filters judge it
    if ((!primeiros(convertido, sala).isEmpty() || le->hasSelectedText()) && regraAceita(le, le, k))
        insereLimitado(le, t, false);
    return true;
}

// An input method's text goes in as far as the limit leaves room, the characters it replaces next to
// the cursor counted as room (Qt replaces them only when all lie within the text), as a text box counts
// them: a composed letter takes the place of the one it replaces, in a full box too.
void composicaoLimitada(QLineEdit* le, QInputMethodEvent* im)
{
    const int restante = comprimento(le) - selecionado(le);
    const int cursor = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    const int inicio = std::max(0, cursor + im->replacementStart());
    const int n = im->replacementLength();
    const int trocados = n > 0 && inicio + n <= restante ? n : 0;
    const int sala = permitido(le, restante) - (restante - trocados);
    const QString t = storedForm(le, im->commitString());
    if (t.size() > sala)
        im->setCommitString(primeiros(t, sala), im->replacementStart(), n);
}

// A drop goes in beside the selection, cut at the limit before the box takes it, as one undo step; one
// with no room at all is refused, the box and its undo history as they were. The box is handed the
// drop with what fits, nothing when nothing does, so the drag ends as Qt ends it. A text moved or
// copied within the box itself goes Qt's way. True when the drop was taken here.
bool soltaLimitada(QLineEdit* le, QDropEvent* e)
{
    const QMimeData* dados = e->mimeData();
    if (!dados || !dados->hasText() || e->source() == le)
        return false;
    const int sala = lengthLimit(le) - comprimento(le);
    const QString t = storedForm(le, dados->text());
    if (t.size() <= sala)
        return false;
    const QString cabe = primeiros(t, sala);
    QMimeData cortado;
    if (!cabe.isEmpty())
        cortado.setText(cabe);
    QDropEvent menor(e->position(), e->possibleActions(), &cortado, e->buttons(), e->modifiers());
    menor.setDropAction(e->dropAction());
    if (!cabe.isEmpty())
        separa(le);
    QCoreApplication::sendEvent(le, &menor);
    if (!cabe.isEmpty())
        separa(le);
    e->setDropAction(menor.dropAction());
    e->setAccepted(menor.isAccepted());
    return true;
}

// The middle button pastes the selection's text at the cursor, like a paste: cut at the limit as one
// undo step, refused whole with no room. True when the paste was taken here.
bool colaDoMeio(QLineEdit* le, const QMouseEvent* m)
{
    const QClipboard* area = QGuiApplication::clipboard();
    if (m->button() != Qt::MiddleButton || !area || !area->supportsSelection() ||
        !le->rect().contains(m->position().toPoint()))
        return false;
    const QString t = area->text(QClipboard::Selection);
    if (storedForm(le, t).size() <= lengthLimit(le) - comprimento(le))
        return false;
    le->deselect();
    insereLimitado(le, t, true);
    return true;
}

}  // namespace

void limitLength(QLineEdit* box, int maximum)
{
    box->setProperty(kLimite, std::max(0, maximum));
    // Qt's own limit cuts the program's text too.
    box->setMaxLength(32767);
    if (!ligaumavez(box))
        return;
    // What no event shows beforehand (the paste slot) is cut once in: every road of the user's into a
    // line edit reports itself as an edit, before the change is reported; the program's setText reports
    // only the change. So at an edit, `antes` still holds the length the text had before it.
    auto antes = std::make_shared<int>(int(box->text().size()));
    QObject::connect(box, &QLineEdit::textChanged, box, [box, antes] { *antes = int(box->text().size()); });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, antes] {
        if (lengthLimit(box) <= 0 || box->isReadOnly() || desfazendo(box)) {
            *antes = int(box->text().size());
            return;
        }
        const int excesso = int(box->text().size()) - std::max(lengthLimit(box), *antes);
        if (excesso > 0)
            devolve(box, excesso);
        *antes = int(box->text().size());
    });
}

void limitLength(QPlainTextEdit* box, int maximum)
{
    box->setProperty(kLimite, std::max(0, maximum));
    if (ligaumavez(box))
        ligadocumento(box, box->document());
}

void limitLength(QTextEdit* box, int maximum)
{
    box->setProperty(kLimite, std::max(0, maximum));
    if (ligaumavez(box))
        ligadocumento(box, box->document());
}

int lengthLimit(const QWidget* box) { return box ? box->property(kLimite).toInt() : 0; }

namespace detalhe {

namespace {

// The events by which the user may bring text into a box.
bool podeTrazerTexto(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool antesDaEntrada(QObject* receiver, QEvent* event)
{
    if (!podeTrazerTexto(event))
        return false;
    QLineEdit* le = linhaLimitada(receiver);
    if (!le)
        return false;
    switch (event->type()) {
    case QEvent::InputMethod:
        composicaoLimitada(le, static_cast<QInputMethodEvent*>(event));
        return false;
    case QEvent::Drop:
        return soltaLimitada(le, static_cast<QDropEvent*>(event));
    case QEvent::MouseButtonRelease:
        return colaDoMeio(le, static_cast<QMouseEvent*>(event));
    default:
        break;
    }
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->matches(QKeySequence::Paste)) {
        colaLimitado(le);
        return true;
    }
    return teclaLimitada(le, k);
}

EntradaLimitada::EntradaLimitada(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) {
            m_desfazia = g_desfazendo;
            g_desfazendo = true;
            m_desfaz = true;
            return;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        QWidget* caixa = caixaDe(receiver);
        if (caixa && lengthLimit(caixa) > 0 && !somenteLeitura(caixa)) {
            m_menude = caixa;
            for (QMenu* m : caixa->findChildren<QMenu*>())
                m_menusantes << m;
        }
        return;
    }
    if (!podeTrazerTexto(event))
        return;
    QWidget* caixa = caixaDe(receiver);
    bool troca = true;
    // A line edit tells its user's edits itself (limitLength, antesDaEntrada).
    if (!caixa || qobject_cast<QLineEdit*>(caixa) || lengthLimit(caixa) <= 0 || somenteLeitura(caixa) ||
        !entradaDoUsuario(event, troca))
        return;
    m_caixa = caixa;
    m_permitido = permitido(caixa, comprimento(caixa) - (troca ? selecionado(caixa) : 0));
    m_fora = g_emEntrada;
    g_emEntrada = caixa;
    m_ativa = true;
}

EntradaLimitada::~EntradaLimitada()
{
    if (m_desfaz)
        g_desfazendo = m_desfazia;
    if (m_menude) {
        for (QMenu* m : m_menude->findChildren<QMenu*>())
            if (!m_menusantes.contains(m))
                ligaMenu(m_menude.data(), m);
    }
    if (!m_ativa)
        return;
    g_emEntrada = m_fora;
    // The box may have gone with its window while the event ran.
    if (!m_caixa)
        return;
    QWidget* caixa = m_caixa.data();
    if (const int excesso = comprimento(caixa) - m_permitido; excesso > 0)
        devolve(caixa, excesso);
}

}  // namespace detalhe
}  // namespace ui
