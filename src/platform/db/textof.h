#pragma once
// A column's value as text, as db::Query::str reads it.
#include <QString>
#include <QVariant>

namespace db {

// Null is empty, a text blob is UTF-8 text, a date is "dd/MM/yyyy".
QString textOf(const QVariant& v);

}  // namespace db
