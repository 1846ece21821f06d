#pragma once
// "Medicação do Receituário": chooses the order and previews the list of the medication registry.
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class Tfrmconmedreceituario : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmconmedreceituario(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void btimprimirClick();

    QRadioButton *op_alfabetica, *op_numerica;
    QLabel* lb_mensagem;
    QPushButton *btimprimir, *btsair;
};
