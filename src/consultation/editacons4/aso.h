#pragma once
// "&A.S.O.": the occupational-health certificate form, handed to its window for printing.
#include "consultation/editacons4/comum.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace consulta4 {

class Abaaso : public QWidget {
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
    // Handed over by their names: the marks as "X", the fields as shown (an empty date as its mask).
    QList<QCheckBox*> m_marcas;
    QList<QLineEdit*> m_campos;
    QList<QRadioButton*> m_opcoes;
};

}  // namespace consulta4
