/*
 * Implements KeyFilter, an event filter on a line edit that drops the key presses its mode
 * refuses. In digit and amount modes it also sets a validator, so pasted text meets the same
 * pattern. teclaDeEdicao hands editing keys straight to a line edit. AmountField is an Edit with
 * an amount filter whose value is read as a Decimal.
 */
#include "platform/ui/keyfilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace ui {

KeyFilter::KeyFilter(QLineEdit* field, Mode mode, int places) : QObject(field), m_mode(mode)
{
    field->installEventFilter(this);
    // What is pasted or dropped passes no key: the same rule refuses it whole. A decimal typed past
    // the places is refused as well.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(mode == Digits ? QStringLiteral("[0-9]*")
                                          : QStringLiteral(" *[0-9]*([,.][0-9]{0,%1})?").arg(qMax(places, 0))),
        this));
}

KeyFilter::KeyFilter(QLineEdit* field, const QString& allowed)
    : KeyFilter(field, [allowed](QChar c) { return allowed.contains(c); })
{
}

KeyFilter::KeyFilter(QLineEdit* field, std::function<bool(QChar)> accepts)
    : QObject(field), m_mode(Characters), m_accepts(std::move(accepts))
{
    field->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* field = static_cast<QLineEdit*>(o);
    // A read-only field shows a value: the line edit itself lets no key change it.
    if (field->isReadOnly())
        return false;
    const QString t = k->text();
    // Non-printing keys and Ctrl combinations pass to the field unjudged.
    if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & Qt::ControlModifier))
        return false;
    if (m_mode == Characters)
        return std::any_of(t.begin(), t.end(), [this](QChar c) { return !m_accepts(c); });
    // A single digit passes in digit and amount modes; any other printable key is eaten below.
    if (t.size() == 1 && t.at(0).isDigit())
        return false;
    if (m_mode == Amount && (t == QLatin1String(",") || t == QLatin1String("."))) {
        // A comma is written only when the text has none yet or the selection being replaced holds
        // it. Either way the key is eaten, so a typed "." never reaches the text.
        if (!field->text().contains(QLatin1Char(',')) || field->selectedText().contains(QLatin1Char(',')))
            field->insert(QStringLiteral(","));
        return true;
    }
    return true;
}

namespace detalhe {

bool teclaDeEdicao(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* le = qobject_cast<QLineEdit*>(receiver);
    if (!le || le->isReadOnly())
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Calls event() directly, so no installed filter sees the key.
        static_cast<QObject*>(le)->event(event);
        return true;
    default:
        return false;
    }
}

}  // namespace detalhe

AmountField::AmountField(QWidget* parent, int places) : Edit(parent) { new KeyFilter(this, KeyFilter::Amount, places); }

text::Decimal AmountField::value() const
{
    const QString t = text().trimmed();
    // Empty text and unparsable text both read as 0.
    if (t.isEmpty())
        return text::Decimal(0);
    // The comma becomes a point before parsing, so "12,50" reads as 12.50. Trimming drops the
    // leading spaces the validator allows.
    return text::Decimal::parse(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))).value_or(text::Decimal(0));
}

}  // namespace ui
