#pragma once
// "&A.S.O.": the occupational-health certificate form, handed to its window for printing.
#include "consultation/editacons4/comum.h"

#include <QWidget>

namespace consulta4 {

class Abaaso : public Aba {
    Q_OBJECT
public:
    Abaaso(const Entregues& entregues, QWidget* parent);

private:
    void BitBtn6Click();

    const Entregues& m_ent;
    QLineEdit* asofuncao;
    QLineEdit* asoRG;
    QLineEdit* asonasc;
    QLineEdit* aso10;
    QLineEdit* aso91;
};

}  // namespace consulta4
