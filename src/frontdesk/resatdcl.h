#pragma once
// "Resumo do Atendimento Clínico": the consultations, returns and urgencies of a period counted by
// physician and insurer, shown as fixed-column text.
#include "platform/ui/janela.h"
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class CodeField;
class DateField;
}  // namespace ui

class Tfrmresumoatendclinico : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmresumoatendclinico(QWidget* parent = nullptr);

    void btgravarClick();

protected:
    void abertura() override;

private:
    ui::CodeField* ed_medico;
    QPushButton* pesqmedico;
    QLabel* lb_medico;
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QPlainTextEdit* lista;
    QPushButton* btgravar;
    QPushButton* btsair;
};
