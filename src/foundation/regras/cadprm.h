#pragma once
// The system parameters' row (`cadprm`) as the parameters window reads and writes it, column by column.
// The column names are the window's own, fixed in the code; any other name is refused.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace cadprm {

// The named columns of the last row (lower-case names), or nothing when the table has no row. Throws
// db::DbError.
std::optional<QVariantMap> le(const QStringList& colunas);

// Writes the values (column, value) as the parameter row, a new one when `novo`, else over the last
// row, with its audit row, in one transaction. Throws db::DbError; nothing is written then.
void grava(const QList<QPair<QString, QVariant>>& valores, bool novo);

// The logo picture of the first parameter row that has one; empty when none. Throws db::DbError.
QByteArray logomarca();
// Stores the logo picture in every parameter row. Throws db::DbError.
void gravalogomarca(const QByteArray& figura);

}  // namespace cadprm
