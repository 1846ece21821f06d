#pragma once
// The procedure editor: the consultation record of physicians whose registry entry names it. It is
// the evolution editor's window with the differences that window keeps under its procedure flag.
#include "consultation/editacons3.h"

class Tfrmeditaconsulta : public Tfrmeditaconsulta3 {
    Q_OBJECT
public:
    explicit Tfrmeditaconsulta(QWidget* parent = nullptr) : Tfrmeditaconsulta3(true, parent) {}
};
