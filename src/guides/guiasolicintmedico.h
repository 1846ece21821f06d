#pragma once
#include "guides/guia.h"

// TISS internment request guide (boxes 1 to 54), filled entirely by its opener.
class Tfrmguiasolicinternacao : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmguiasolicinternacao(QWidget* parent = nullptr);
};
