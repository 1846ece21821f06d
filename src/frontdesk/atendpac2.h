#pragma once
#include "frontdesk/atendpac.h"

// The desk with the day's exams that name its doctor, each opening its report entry.
class Tfrmatendpaciente2 : public Tfrmatendpaciente {
    Q_OBJECT
public:
    explicit Tfrmatendpaciente2(QWidget* parent = nullptr);

    void grid_exDblClick(int linha);
};
