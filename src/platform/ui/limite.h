#pragma once
// A box's limit binds what the user brings in (typing, pasting by key, menu or mouse, dropping,
// composing), never the text the program puts there: a loaded text longer than the limit is shown and
// saved whole. What the user inserts never leaves the box over its limit, over a selection too; from a
// longer loaded text the user may delete freely, and it takes no insertion until it is under its limit.
// An undo or a redo gives back what was there, whole, by whatever road it comes.
// A line break of a text stored with CR LF counts two characters, as it is stored. In a line box a
// paste or a drop cut at the limit is undone by one undo like any paste, and one refused whole leaves the
// undo history as it was.
#include <QPointer>
#include <QWidget>

class QEvent;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QTextEdit;

namespace ui {

void limitLength(QLineEdit* box, int maximum);
void limitLength(QPlainTextEdit* box, int maximum);
void limitLength(QTextEdit* box, int maximum);
// The limit set on a box; 0 when it has none.
int lengthLimit(const QWidget* box);

namespace detalhe {

// Before an event is delivered (the application's notify): the user's entry into a limited line box (a
// key, a paste, a composed text, a drop, a middle-button paste) is cut to the room left, or refused
// whole, before the box takes it; a key the field's own rule refuses changes nothing. True when the
// event was taken here.
bool antesDaEntrada(QObject* receiver, QEvent* event);

// Wraps the delivery of one event (the application's notify): when it is the user's entry into a
// limited text box, what it added beyond the limit is taken back once the box has handled it; when it
// opens a limited box's own context menu, the menu's Paste is bound by the limit.
class EntradaLimitada {
public:
    EntradaLimitada(QObject* receiver, QEvent* event);
    ~EntradaLimitada();
    EntradaLimitada(const EntradaLimitada&) = delete;
    EntradaLimitada& operator=(const EntradaLimitada&) = delete;

private:
    QPointer<QWidget> m_caixa;
    int m_permitido = 0;
    QWidget* m_fora = nullptr;  // the box of an entry this one is delivered within
    bool m_ativa = false;
    bool m_desfaz = false, m_desfazia = false;
    QPointer<QWidget> m_menude;             // the box whose context menu this event may open
    QList<QPointer<QObject>> m_menusantes;  // its menus before the event
};

}  // namespace detalhe
}  // namespace ui
