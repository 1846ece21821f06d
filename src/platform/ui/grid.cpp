#include "platform/ui/grid.h"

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

}  // namespace ui
