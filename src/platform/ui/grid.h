#pragma once
// A read-only list of rows: whole-row single selection, no row numbers, the last column stretched.
#include <QStringList>

class QTableWidget;
class QWidget;

namespace ui {

QTableWidget* rowGrid(QWidget* parent, const QString& name, const QStringList& headers, const QString& accessibleName);

}  // namespace ui
