#pragma once
// "Requisições por Paciente": a patient chosen by name, and that patient's requisitions of a period.
#include "frontdesk/regras/requisicao.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>

class QPushButton;
class QTableWidget;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class Tfrmultrequisicoes : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmultrequisicoes(QWidget* parent = nullptr);

    void EditNomeEnter();
    void btconsultarClick();
    void DBGrid1DblClick();

private:
    ui::Edit* EditNome;
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QTableWidget* DBGrid2;
    QTableWidget* DBGrid1;
    QPushButton* btconsultar;
    QPushButton* btnova;
    QPushButton* btsair;

    QList<QVariantMap> m_pacientes;
    requisicao::RequisicoesDoPaciente m_requisicoes;
    // The patient whose requisitions are listed, whatever row of the patient list is current since.
    QString m_nomelistado;
};
