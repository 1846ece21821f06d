#pragma once
// "Evoluções": the patient's visits, newest first; a click on one shows its evolution.
#include "foundation/consulta.h"

#include <QGroupBox>

class QTableView;

class Painelevolucoes : public QGroupBox {
    Q_OBJECT
public:
    explicit Painelevolucoes(QWidget* parent = nullptr);
    // Lists the visits of a patient (only the user's own when the session's histrestrito is "S").
    // Throws db::DbError.
    void abre(const QString& hp_mat);
    void DBGrid1CellClick(const QModelIndex& indice);

private:
    QTableView* DBGrid1;
    ModeloConsulta qrcs;
};
