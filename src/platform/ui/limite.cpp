#include "platform/ui/limite.h"

#include "platform/ui/caixas.h"

#include "platform/text/windows1252.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace ui {

namespace {

using detalhe::caixaDe;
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

int comprimento(QWidget* caixa)
{
    if (auto* le = qobject_cast<QLineEdit*>(caixa))
        return int(le->text().size());
    if (QTextDocument* d = documento(caixa))
        return d->characterCount() - 1;
    return 0;
}

// Only what the user enters: a typed character or line break, a paste, a composed text, a drop, a
// middle-button paste, the box's own context menu (its Paste). A function key or a shortcut that makes
// the window load a text into the box is the program's doing, and so is an undo.
bool entradaDoUsuario(QWidget* caixa, QEvent* e)
{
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
        return true;
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton;
    case QEvent::ContextMenu:
        return caixa->contextMenuPolicy() == Qt::DefaultContextMenu;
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
    int fim = d->characterCount() - 1;
    if (auto* pt = qobject_cast<QPlainTextEdit*>(caixa); pt && pt->textCursor().position() >= excesso)
        fim = pt->textCursor().position();
    else if (auto* rt = qobject_cast<QTextEdit*>(caixa); rt && rt->textCursor().position() >= excesso)
        fim = rt->textCursor().position();
    QTextCursor c(d);
    c.joinPreviousEditBlock();
    c.setPosition(fim - excesso);
    c.setPosition(fim, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.endEditBlock();
}

// A paste the program asks of the box (its paste() slot) comes by no user event: it is known by the
// text it inserts, the clipboard's.
void ligadocumento(QWidget* caixa, QTextDocument* d)
{
    auto emCurso = std::make_shared<bool>(false);
    QObject::connect(d, &QTextDocument::contentsChange, caixa, [caixa, d, emCurso](int pos, int removidos, int novos) {
        if (*emCurso || novos <= 0 || g_emEntrada == caixa || lengthLimit(caixa) <= 0 || somenteLeitura(caixa))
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

}  // namespace

void limitLength(QLineEdit* box, int maximum)
{
    box->setProperty(kLimite, std::max(0, maximum));
    // Qt's own limit cuts the program's text too.
    box->setMaxLength(32767);
    if (!ligaumavez(box))
        return;
    // Every road of the user's into a line edit (typing, pasting, dropping, composing, its paste slot)
    // reports itself as an edit, before the change is reported; the program's setText reports only the
    // change. So at an edit, `antes` still holds the length the text had before it.
    auto antes = std::make_shared<int>(int(box->text().size()));
    QObject::connect(box, &QLineEdit::textChanged, box, [box, antes] { *antes = int(box->text().size()); });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, antes] {
        if (g_desfazendo || lengthLimit(box) <= 0 || box->isReadOnly()) {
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
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
        break;
    default:
        return;
    }
    QWidget* caixa = caixaDe(receiver);
    // A line edit tells its user's edits itself (limitLength).
    if (!caixa || qobject_cast<QLineEdit*>(caixa) || lengthLimit(caixa) <= 0 || somenteLeitura(caixa) ||
        !entradaDoUsuario(caixa, event))
        return;
    m_caixa = caixa;
    m_antes = comprimento(caixa);
    m_fora = g_emEntrada;
    g_emEntrada = caixa;
    m_ativa = true;
}

EntradaLimitada::~EntradaLimitada()
{
    if (m_desfaz)
        g_desfazendo = m_desfazia;
    if (!m_ativa)
        return;
    g_emEntrada = m_fora;
    // The box may have gone with its window while the event ran.
    if (!m_caixa)
        return;
    QWidget* caixa = m_caixa.data();
    const int permitido = std::max(lengthLimit(caixa), m_antes);
    const int excesso = comprimento(caixa) - permitido;
    if (excesso > 0)
        devolve(caixa, excesso);
}

}  // namespace detalhe
}  // namespace ui
