#pragma once
// A read-only list of rows: whole-row single selection, no row numbers, the last column stretched.
#include <QList>
#include <QStringList>
#include <QVariantMap>

class QTableWidget;
class QWidget;

namespace ui {

QTableWidget* rowGrid(QWidget* parent, const QString& name, const QStringList& headers, const QString& accessibleName);

// A value as a cell shows it: dates dd/MM/yyyy, decimals with a comma, null empty,
// the rest as text.
QString cellText(const QVariant& value);
// One row of read-only cells per map (db::Query::row()), the named columns (lower case) in order;
// the grid takes exactly these rows.
void fillGrid(QTableWidget* grid, const QList<QVariantMap>& rows, const QStringList& columns);

}  // namespace ui
