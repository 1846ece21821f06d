#include "platform/ui/edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

void Edit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Leaving means moving to another control; a message box or another window taking the focus is not.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        emit exited();
}

void Edit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    emit clicked();
}

void Edit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit enterPressed();
        if (m_swallowEnter) {
            e->accept();
            return;
        }
    }
    if (m_upper && !e->text().isEmpty() && e->text().at(0).isLetter()) {
        QKeyEvent up(e->type(), e->key(), e->modifiers(), e->text().toUpper(), e->isAutoRepeat(), e->count());
        QLineEdit::keyPressEvent(&up);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void Edit::inputMethodEvent(QInputMethodEvent* e)
{
    if (m_upper && !e->commitString().isEmpty()) {
        QInputMethodEvent up(e->preeditString(), e->attributes());
        up.setCommitString(e->commitString().toUpper(), e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(&up);
        return;
    }
    QLineEdit::inputMethodEvent(e);
}

void rotula(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    QString t = label->text();
    t.remove(QLatin1Char('&'));
    control->setAccessibleName(t.trimmed());
}

void limitLength(QPlainTextEdit* text, int maximum)
{
    QObject::connect(text, &QPlainTextEdit::textChanged, text, [text, maximum] {
        const QString t = text->toPlainText();
        if (t.size() > maximum) {
            QSignalBlocker b(text);
            text->setPlainText(t.left(maximum));
            text->moveCursor(QTextCursor::End);
        }
    });
}

void limitLength(QTextEdit* text, int maximum)
{
    QObject::connect(text, &QTextEdit::textChanged, text, [text, maximum] {
        if (text->document()->characterCount() - 1 <= maximum)
            return;
        QTextCursor c(text->document());
        c.setPosition(maximum);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
}

}  // namespace ui
