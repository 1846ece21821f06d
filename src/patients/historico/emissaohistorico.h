#pragma once
// The printed visit history of one patient in a period: on screen, on the dot-matrix port or on the
// system printer.
#include "platform/ui/janela.h"
#include "platform/ui/codefield.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class Tfrmemissaohistorico : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmemissaohistorico(QWidget* parent = nullptr);

private:
    ui::CodeField* ed_pac;
    QPushButton* btconsultar;
    QLabel* lb_nome;
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QRadioButton* op_video;
    QRadioButton* op_impr;
    QCheckBox* op_imp;
    QRadioButton* op_cons;
    QRadioButton* op_exame;
    QPushButton* btimprimir;
    QPushButton* btsair;

public:
    void dataExit();
    void btimprimirClick();

protected:
    void abertura() override;
};
