/*
 * Limits what the user adds to a multi-line plain text box to m_max characters, where 0 or less
 * means no limit. room() gives the characters still free once the selection is replaced. Typed
 * printable keys and Return, pasted or dropped text, and committed input-method text are each cut
 * to that room or refused.
 */
#include "platform/ui/memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>
#include <climits>

namespace ui {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

int Memo::room() const
{
    if (m_max <= 0)
        return INT_MAX;
    const QTextCursor c = textCursor();
    // The selection is replaced by the insertion, so it does not count: with m_max 10, 12
    // characters loaded and 4 selected, used is 8 and room is 2.
    const int usado = toPlainText().size() - (c.selectionEnd() - c.selectionStart());
    // A loaded text over the limit with nothing selected gives 0 rather than a negative room.
    return std::max(0, m_max - usado);
}

void Memo::keyPressEvent(QKeyEvent* e)
{
    const bool quebra = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool caractere = !e->text().isEmpty() && e->text().at(0).isPrint();
    // Keys held with Ctrl or Alt always reach the base class, so only plain entry is refused when
    // full.
    if ((quebra || caractere) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && room() < 1) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void Memo::insertFromMimeData(const QMimeData* source)
{
    if (m_max <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    textCursor().insertText(source->text().left(room()));
    ensureCursorVisible();
}

void Memo::inputMethodEvent(QInputMethodEvent* e)
{
    const int livre = room();
    if (m_max > 0 && e->commitString().size() > livre) {
        // Only the commit string is cut; the preedit text and its attributes pass unchanged.
        QInputMethodEvent cortado(e->preeditString(), e->attributes());
        cortado.setCommitString(e->commitString().left(livre), e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cortado);
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

}  // namespace ui
