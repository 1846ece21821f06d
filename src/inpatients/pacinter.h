#pragma once
#include "foundation/consulta.h"

// The stays without a discharge date, by admission; nothing is handed back.
class Tfrmpacinternado : public TFrmconsulta {
    Q_OBJECT
public:
    explicit Tfrmpacinternado(QWidget* parent = nullptr);

protected:
    void mostrou() override;
    void escreveretorno() override {}
};
