#pragma once
#include "guides/guia.h"

// The IAPEP plan's form for an urgency attendance; its heading lines n1 to n4 come from the opener
// (cabecalhoguia), the stamp lines md1 to md4 too.
class Tfrmiapepsaude : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmiapepsaude(QWidget* parent = nullptr);
};
