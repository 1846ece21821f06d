#pragma once
// The keys a field takes, and the amount field built on them.
#include "platform/text/decimal.h"
#include "platform/ui/edit.h"

#include <QObject>
#include <functional>

class QLineEdit;

namespace ui {

// Digits only, or an amount: digits, Backspace, Enter and one
// decimal separator ("," or "." typed, "," written; a second one is refused), with at most `places`
// decimals (money has two). Moving keys pass. Pasted or dropped text that breaks the rule is refused
// whole. No key changes a read-only field.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    enum Mode { Digits, Amount, Characters };
    KeyFilter(QLineEdit* field, Mode mode, int places = 2);
    // Only the characters of `allowed`, as written there (case counts, also in a field that shows
    // capitals: a capital listed alone does not let its small letter in): another printable key is
    // discarded, editing and moving keys pass. Text the program puts is not checked (a stored value
    // may hold other characters), so neither is what is pasted.
    KeyFilter(QLineEdit* field, const QString& allowed);
    // The same, with the characters that `accepts` takes, each as typed.
    KeyFilter(QLineEdit* field, std::function<bool(QChar)> accepts);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Mode m_mode;
    std::function<bool(QChar)> m_accepts;
};

// A field for an amount of money (two decimals) or a quantity (the places given), typed with a decimal
// comma and read exactly.
class AmountField : public Edit {
    Q_OBJECT
public:
    explicit AmountField(QWidget* parent = nullptr, int places = 2);
    // The amount typed; 0 when the field is empty.
    text::Decimal value() const;
};

namespace detalhe {
// Before a key is delivered (the application's notify): Backspace, Delete and the moving keys of an
// editable line box go to the box itself, past every filter, so no window's key filter drops them.
// True when the key was delivered here.
bool teclaDeEdicao(QObject* receiver, QEvent* event);
}  // namespace detalhe

}  // namespace ui
