#pragma once
// "Atualização da Descrição da Consulta": a new description for a patient's visits of one insurer and
// one day, which the opener hands over with the current one.
#include "platform/ui/janela.h"
#include <QDialog>

class QLabel;
class QPushButton;
namespace ui {
class Edit;
}

class Tfrmalterardescricaoconsulta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmalterardescricaoconsulta(QWidget* parent = nullptr);

    void btgravarClick();

protected:
    void abertura() override;

private:
    QLabel* lb_mat;
    QLabel* lb_conv;
    ui::Edit* ed_descricao;
    ui::Edit* ed_data;
    ui::Edit* ed_nome;
    QPushButton* btgravar;
    QPushButton* btsair;
};
