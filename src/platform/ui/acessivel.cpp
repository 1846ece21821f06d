/*
 * Joins a caption and a value into one accessible name, leaving the value off while it is blank. A
 * line edit's name is set again each time its text changes.
 */
#include "platform/ui/acessivel.h"

#include <QLineEdit>

namespace ui {

QString nameWithValue(const QString& caption, const QString& value)
{
    const QString c = caption.trimmed();
    const QString v = value.trimmed();
    return v.isEmpty() ? c : c + QStringLiteral(": ") + v;
}

void announceValue(QLineEdit* field, const QString& caption)
{
    const auto atualiza = [field, caption] { field->setAccessibleName(nameWithValue(caption, field->text())); };
    atualiza();
    QObject::connect(field, &QLineEdit::textChanged, field, atualiza);
}

}  // namespace ui
