/*
 * Lists a patient's visits in a read-only table with single-row selection, backed by a query model
 * that keeps every column but shows only the date and the status. A click reads the clicked row's
 * hp_registro from the model and hands it to the visit-view window through the session's
 * retcodigo. Clicks only find a register after abre has filled the model.
 */
#include "consultation/editacons3/evolucoes.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucoes.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

using namespace evolucao3;

Painelevolucoes::Painelevolucoes(QWidget* parent) : QGroupBox(QStringLiteral("Evoluções"), parent)
{
    setObjectName(QStringLiteral("gpp"));
    auto* l = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Evoluções"));
    DBGrid1->setModel(&qrcs);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setVisible(false);
    l->addWidget(DBGrid1);
    connect(DBGrid1, &QTableView::clicked, this, &Painelevolucoes::DBGrid1CellClick);
}

void Painelevolucoes::abre(const QString& hp_mat)
{
    // The query and its bound parameters come from the rules layer, which restricts the visits to
    // the user's own when medicorestrito says so.
    const evolucoes::Consulta c = evolucoes::consultapainel(hp_mat, evolucoes::medicorestrito());
    qrcs.abre(DM().bdqhm(), c.sql, c.parametros);
    const int data = qrcs.coluna(QStringLiteral("hp_data"));
    const int st = qrcs.coluna(QStringLiteral("hp_cr"));
    qrcs.setHeaderData(data, Qt::Horizontal, QStringLiteral("Data"));
    qrcs.setHeaderData(st, Qt::Horizontal, QStringLiteral("ST"));
    // Every column except hp_data and hp_cr is hidden, while hp_registro stays in the model so
    // that a click can still read it.
    for (int c = 0; c < qrcs.columnCount(); ++c)
        DBGrid1->setColumnHidden(c, c != data && c != st);
}

void Painelevolucoes::DBGrid1CellClick(const QModelIndex& indice)
{
    // A register of 0, which is also what toInt gives for an empty or non-numeric value, means no
    // visit, and the click does nothing; so does a click when the view window is missing.
    const int registro = qrcs.valor(indice.row(), QStringLiteral("hp_registro")).toInt();
    if (registro == 0 || !janeladisponivel(QStringLiteral("Tfrmeditacontasultaexibir")))
        return;
    // The view window takes the visit to show from retcodigo, so the register is written there as
    // text before it opens.
    sessao().retcodigo = QString::number(registro);
    executajanela(QStringLiteral("Tfrmeditacontasultaexibir"));
}
