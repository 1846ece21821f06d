#pragma once
// "A.S.O.": the occupational-health certificate form, box by box as it is printed. Its button
// "Impressão do A.S.O." is lit by the editor when the form's window is there.
#include "consultation/editacons3/aba.h"

#include <QWidget>

class Abaaso : public evolucao3::Aba {
    Q_OBJECT
public:
    explicit Abaaso(QWidget* parent = nullptr);
};
