#pragma once
#include "guides/guia.h"

// The internment guide of the municipal servants' plan PLANTE (IPMT).
class Tfrmplante : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmplante(QWidget* parent = nullptr);
};
