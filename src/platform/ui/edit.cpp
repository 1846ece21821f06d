/*
 * Implements Edit, a QLineEdit that keeps the stored-text hook on its validator, shows passwords
 * with an asterisk, and turns leaving, clicking and Enter into signals. It also holds two helpers:
 * one reads a named control's text, the other ties a label to its control. The hook is applied at
 * construction and again before each event that can bring text in.
 */
#include "platform/ui/edit.h"

#include "platform/ui/storedtext.h"
#include "platform/ui/texto.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

Edit::Edit(QWidget* parent) : QLineEdit(parent) { hookStoredText(this); }

void Edit::setUpperCase(bool on)
{
    m_upper = on;
    // Only when turning it on; turning it off leaves existing capitals as they are.
    if (on && !text().isEmpty())
        setText(text());  // the validator upper-cases it
}

bool Edit::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Polish:
        // Only when no style sheet is set, so a window's own sheet wins.
        if (echoMode() == Password && styleSheet().isEmpty())
            setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        // Polish falls through, so it also rewraps the validator.
        [[fallthrough]];
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        // A validator set by the window replaces ours: wrap it again before any text comes in.
        hookStoredText(this);
        break;
    default:
        break;
    }
    return QLineEdit::event(e);
}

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
        // enterPressed is emitted either way; with swallowing off, the key still goes on to
        // QLineEdit's own Enter handling.
        if (m_swallowEnter) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

QString controlText(const QWidget& window, const char* name)
{
    const QString n = QString::fromLatin1(name);
    // The order decides name clashes: a line edit wins over a label, and a label over a plain-text
    // box. findChild searches all descendants and takes the first match.
    if (const auto* e = window.findChild<QLineEdit*>(n))
        return e->text();
    if (const auto* l = window.findChild<QLabel*>(n))
        return l->text();
    if (const auto* m = window.findChild<QPlainTextEdit*>(n))
        return plainText(m);
    return QString();
}

void rotula(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    QString t = label->text();
    // Mnemonic markers are dropped, so "&Nome:" gives the accessible name "Nome:".
    t.remove(QLatin1Char('&'));
    control->setAccessibleName(t.trimmed());
}

}  // namespace ui
