#pragma once
// Accessible names of controls that show a value (figures, counters, display fields): a screen reader
// says the caption and the value together, also after the value changes.
#include <QString>

class QLineEdit;

namespace ui {

// "caption: value", or the caption alone while there is no value.
QString nameWithValue(const QString& caption, const QString& value);
// Keeps the field's accessible name as its caption and its current text.
void announceValue(QLineEdit* field, const QString& caption);

}  // namespace ui
