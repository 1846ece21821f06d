/*
 * Builds and fills read-only row tables. rowGrid makes the QTableWidget, cellText formats one
 * value for a cell, and fillGrid rebuilds the whole contents from a list of maps, one item per row
 * and named column.
 */
#include "platform/ui/grid.h"

#include "platform/text/dates.h"

#include <QHeaderView>
#include <QTableWidget>

namespace ui {

QTableWidget* rowGrid(QWidget* parent, const QString& name, const QStringList& headers, const QString& accessibleName)
{
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setObjectName(name);
    g->setAccessibleName(accessibleName);
    g->setHorizontalHeaderLabels(headers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    // Dates and date-times both show only the date part.
    if (value.typeId() == QMetaType::QDate)
        return text::dateText(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return text::dateText(value.toDateTime().date());
    // "g" with 15 significant digits: 2.5 gives "2.5", then "2,5". Very large or very small values
    // come out in exponent form.
    if (value.typeId() == QMetaType::Double)  // a decimal comma, whatever the machine's locale
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    return value.toString();
}

void fillGrid(QTableWidget* grid, const QList<QVariantMap>& rows, const QStringList& columns)
{
    // clearContents keeps the headers and the column count; setting the row count then drops the
    // old rows beyond the new list.
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            // A column missing from a map gives an invalid QVariant, which isNull reports, so the
            // cell is empty.
            auto* item = new QTableWidgetItem(cellText(rows[r].value(columns[c])));
            // Clearing the flag keeps the cells read-only even in a grid not made by rowGrid.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
}

}  // namespace ui
