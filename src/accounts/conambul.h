#pragma once
// Finds a patient by the beginning of the name and shows the patient's ambulatory and urgency
// accounts with their insurer, procedure, values and payment. Changes nothing, hands nothing back.
#include "platform/ui/janela.h"
#include <QDialog>

class ModeloConsulta;
class QPushButton;
class QTableView;
namespace ui {
class Edit;
}

class Tfrmconsultacontaambulatorio : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmconsultacontaambulatorio(QWidget* parent = nullptr);
    ~Tfrmconsultacontaambulatorio() override;

private:
    ui::Edit* EditNome;
    QTableView* DBGrid1;  // patients
    QTableView* DBGrid2;  // accounts of the current patient
    QPushButton* btconsultar;
    QPushButton* btnova;
    QPushButton* btsair;

public:
    void EditNomeEnter();
    void btconsultarClick();
    void btnovaClick();
    ModeloConsulta* Querypesq() const { return m_pacientes; }
    ModeloConsulta* qrconta() const { return m_contas; }

protected:
    void abertura() override;

private:
    ModeloConsulta* m_pacientes;
    ModeloConsulta* m_contas;
};
