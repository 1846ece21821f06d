#pragma once
// "Medicação do Receituário": chooses the order and previews the list of the medication registry.
#include "platform/ui/janela.h"
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class Tfrmconmedreceituario : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmconmedreceituario(QWidget* parent = nullptr);

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void btimprimirClick();

    QRadioButton *op_alfabetica, *op_numerica;
    QLabel* lb_mensagem;
    QPushButton *btimprimir, *btsair;
};
