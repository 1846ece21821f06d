#pragma once
// "Starts with" as the program searches: the column compared with LIKE against the typed text and a
// "%", so a typed "%" or "_" is LIKE's wildcard; a text that holds neither keeps Firebird's
// STARTING WITH, which reads the column's index (LIKE with a parameter does not).
#include <QString>
#include <QVariantMap>

namespace db {

// The condition on `coluna` for the parameter `parametro` (named without the colon), whose value it
// puts in `parametros`.
QString comecacom(const QString& coluna, const QString& parametro, const QString& texto, QVariantMap& parametros);

}  // namespace db
