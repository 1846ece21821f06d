#pragma once
// The census report window: order, layout and insurer of the printout of the accommodations.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class CodeField;
}

class Tfrmrelsituacaoacomod : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmrelsituacaoacomod(QWidget* parent = nullptr);

    void b4Click();
    void btimprimirClick();

private:
    QRadioButton *op_p, *op_al, *op_ad, *op_ac, *op_pt, *op_un;
    QCheckBox *op_pl, *op_salta, *op_td, *op_rs;
    ui::CodeField* ed_conv;
    QPushButton* b4;
    QLabel* lb_conv;
    QPushButton *btimprimir, *btcancelar;
};
