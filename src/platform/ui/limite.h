#pragma once
// A box's limit binds what the user brings in (typing, pasting, dropping, composing), never the text
// the program puts there: a loaded text longer than the limit is shown and saved whole. The user may
// shorten such a text but not lengthen it; into a shorter one, entry stops at the limit. One rule for
// every limited box, a line, plain or rich text box alike.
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

// Wraps the delivery of one event (the application's notify): when it is the user's entry into a
// limited box, what it added beyond the limit is taken back once the box has handled it.
class EntradaLimitada {
public:
    EntradaLimitada(QObject* receiver, QEvent* event);
    ~EntradaLimitada();
    EntradaLimitada(const EntradaLimitada&) = delete;
    EntradaLimitada& operator=(const EntradaLimitada&) = delete;

private:
    QPointer<QWidget> m_caixa;
    int m_antes = 0;
    QWidget* m_fora = nullptr;  // the box of an entry this one is delivered within
    bool m_ativa = false;
    bool m_desfaz = false, m_desfazia = false;
};

}  // namespace detalhe
}  // namespace ui
