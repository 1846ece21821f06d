#pragma once
// A button pressed by its accelerator (Alt+letter or a key of its own) is pressed as a click presses it:
// the focus moves to the button first, so the focused field's exit runs, and when that exit refuses
// what was typed the button is not pressed. A click is held to the same rule. The program's
// application object applies it to every window (see application.cpp).
#include <QList>

class QAbstractButton;
class QEvent;
class QMouseEvent;
class QObject;
class QShortcutEvent;

namespace ui {

// How many messages were shown so far (ui::mensagem, answered by a script or not): a field's exit that
// showed one refused what was typed.
int mensagensexibidas();

// Moves the focus to `botao` for `motivo`, so that the field that had it runs its exit; false when the
// exit refused: it showed a message, emptied the field, or left the focus somewhere else (or the
// button is gone, hidden or disabled afterwards). A button that takes no focus (a speed button) leaves
// the focus where it is, and nothing runs.
bool saiparabotao(QAbstractButton* botao, int motivo);

// The button of the receiver's window that an accelerator presses; null when the shortcut is no
// button's. Where several buttons of the window share the accelerator (Qt would only move the focus
// among them), it is one of them chosen by `escolhebotao`.
QAbstractButton* botaodoatalho(QObject* receptor, const QShortcutEvent& atalho);

// Among buttons that share one accelerator, the one it presses: a command (a caption with words, as
// "&Gravar") before a field's speed button whose caption is the letter alone ("&G" beside a list),
// then the first in the window's tab order (a window's save comes first in its button bar, so the
// confirmation's "&Gravar" wins over its "&Guia TISS").
QAbstractButton* escolhebotao(const QList<QAbstractButton*>& botoes);

namespace detalhe {
// What the application object does with an accelerator or a mouse press before Qt delivers it: true
// when the event is taken here (the press was dropped or done), false when Qt goes on with it.
bool trataatalho(QObject* receptor, QShortcutEvent* atalho);
bool tratapressao(QObject* receptor, QMouseEvent* pressao);
}  // namespace detalhe

}  // namespace ui
