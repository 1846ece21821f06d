/*
 * Finds the text box that an event's object belongs to, and tells whether that box takes typing.
 */
#include "platform/ui/caixas.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui::detalhe {

QWidget* caixaDe(QObject* o)
{
    if (!o || !o->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(o);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return w;
    // Plain and rich text boxes get mouse input on their viewport child, so an event on the
    // viewport counts as the box's.
    if (QWidget* p = w->parentWidget()) {
        if (auto* pt = qobject_cast<QPlainTextEdit*>(p); pt && pt->viewport() == w)
            return p;
        if (auto* rt = qobject_cast<QTextEdit*>(p); rt && rt->viewport() == w)
            return p;
    }
    return nullptr;
}

bool somenteLeitura(const QWidget* caixa)
{
    if (const auto* le = qobject_cast<const QLineEdit*>(caixa))
        return le->isReadOnly();
    if (const auto* pt = qobject_cast<const QPlainTextEdit*>(caixa))
        return pt->isReadOnly();
    if (const auto* rt = qobject_cast<const QTextEdit*>(caixa))
        return rt->isReadOnly();
    // Anything that is not one of the three text box types counts as read-only.
    return true;
}

}  // namespace ui::detalhe
