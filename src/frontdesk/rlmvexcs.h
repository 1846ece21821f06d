#pragma once
// "Movimento Financeiro dos Exames e Consultas": the billable lines of a period, chosen by physician,
// insurer, exam, sector, classification, cost centre, plan, user and kind, printed as one of the ten
// layouts of the financial movement report.
#include "platform/ui/janela.h"
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class CodeField;
class DateField;
class Edit;
}  // namespace ui

class Tfrmrelmovexameconsulta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmrelmovexameconsulta(QWidget* parent = nullptr);

    void btimprimirClick();

protected:
    void abertura() override;

private:
    void saidata(ui::DateField* campo);
    // "Resumido" has no layout by exam or by specialty: it is not offered there.
    void ordemalterada();

    QRadioButton *op_medico, *op_convenio, *op_exames, *op_especialidade;
    QRadioButton *op_resumido, *op_detalhado, *op_paciente;
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    ui::CodeField* ed_medico;
    QPushButton* btmedico;
    QLabel* lb_medico;
    ui::CodeField* ed_conv;
    QPushButton* btconv;
    QLabel* lb_conv;
    ui::CodeField* ed_exame;
    QPushButton* btexame;
    QLabel* lb_exame;
    QRadioButton *op_fexames, *op_fconsultas, *op_ftodos;
    ui::CodeField* ed_setor;
    QPushButton* btsetor;
    QLabel* lb_setor;
    QRadioButton *op_eletiva, *op_urgencia, *op_ctodos;
    ui::CodeField* ed_cl;
    QPushButton* btclass;
    QLabel* lb_cl;
    ui::CodeField* ed_ccusto;
    QPushButton* btccusto;
    QLabel* lb_ccusto;
    ui::Edit* ed_plano;
    QRadioButton *op_interno, *op_externo, *op_todos;
    ui::Edit* ed_usu;
    QPushButton* btimprimir;
    QPushButton* btsair;
};
