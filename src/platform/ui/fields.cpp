/*
 * Implements the masked date and time fields, which read and write through the text date helpers.
 * It also implements Navigator, an event filter that moves the focus between registered fields on
 * Enter and the arrow keys. A field's keys are handled only once it has been added or given a
 * jump. Both hashes are keyed by the field and emptied of it when it is destroyed.
 */
#include "platform/ui/fields.h"

#include "platform/text/dates.h"

#include <QKeyEvent>

namespace ui {

DateField::DateField(QWidget* parent) : Edit(parent)
{
    setInputMask(text::kDateMask);
    // The width fits one digit more than a full date, plus 16 pixels.
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

// displayText keeps the mask's separators and blanks, so the helpers see every position.
bool DateField::isEmpty() const { return text::dateIsEmpty(displayText()); }
bool DateField::isValid() const { return value().isValid(); }
QDate DateField::value() const { return text::readDate(displayText()); }
void DateField::setValue(const QDate& date) { setText(text::dateText(date)); }

TimeField::TimeField(QWidget* parent) : Edit(parent)
{
    setInputMask(text::kTimeMask);
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
}

bool TimeField::isEmpty() const { return text::timeIsEmpty(displayText()); }
bool TimeField::isValid() const { return value().isValid(); }
QTime TimeField::value() const { return text::readTime(displayText()); }
QString TimeField::valueText() const { return text::timeText(value()); }
void TimeField::setValue(const QTime& time) { setText(text::timeText(time)); }

Navigator::Navigator(QObject* parent) : QObject(parent) {}

Navigator& Navigator::add(QWidget* field, Keys keys)
{
    m_keys.insert(field, keys);
    field->installEventFilter(this);
    // Both hashes drop a destroyed field, so no dangling key remains. The Navigator is the
    // connection's context, so the lambda goes away with it.
    connect(field, &QObject::destroyed, this, [this](QObject* o) {
        m_keys.remove(o);
        m_jumps.remove(o);
    });
    return *this;
}

Navigator& Navigator::add(std::initializer_list<QWidget*> fields, Keys keys)
{
    for (QWidget* f : fields)
        add(f, keys);
    return *this;
}

Navigator& Navigator::jump(QWidget* field, QWidget* target)
{
    // A field not yet added gets EnterAndArrows, so Down follows the jump too.
    if (!m_keys.contains(field))
        add(field);
    m_jumps.insert(field, target);
    return *this;
}

void Navigator::move(QWidget* from, bool forward)
{
    QWidget* janela = from->window();
    QWidget* w = from;
    for (;;) {
        // Walks the focus chain until a widget can take Tab focus. Coming back to from, or
        // reaching null, ends the walk with the focus unchanged.
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        // Skips widgets of other windows, hidden or disabled ones, ones Tab cannot reach, and ones
        // that pass their focus to a proxy.
        if (w->window() == janela && w->isVisibleTo(janela) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool Navigator::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !m_keys.contains(o))
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Ctrl and Alt combinations go to the field unhandled.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool setas = m_keys.value(o) == EnterAndArrows;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    auto* campo = static_cast<QWidget*>(o);
    // Down counts as Enter only for EnterAndArrows fields; with EnterOnly, the arrows reach the
    // field.
    if (enter || (setas && k->key() == Qt::Key_Down)) {
        // The jump target gets the focus directly, without the visibility, enabled and
        // focus-policy checks that move makes.
        if (QWidget* alvo = m_jumps.value(o))
            alvo->setFocus(Qt::TabFocusReason);
        else
            move(campo, true);
        return true;
    }
    if (setas && k->key() == Qt::Key_Up) {
        move(campo, false);
        return true;
    }
    return false;
}

}  // namespace ui
