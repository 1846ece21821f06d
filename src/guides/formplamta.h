#pragma once
#include "guides/guia.h"

// The internment guide of the state servants' plan PLAMTA (IAPEP).
class Tfrmplamta : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmplamta(QWidget* parent = nullptr);
};
