#pragma once
#include "guides/guia.h"

// TISS consultation guide of the billable line whose register is in the session's retcodigo.
class Tfrmrelguiaconsulta : public guia::Layout {
    Q_OBJECT
public:
    explicit Tfrmrelguiaconsulta(QWidget* parent = nullptr);

protected:
    void antesimprimir() override;
};
