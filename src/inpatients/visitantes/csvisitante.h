#pragma once
// The visitor lookup: visitors already registered in any stay, by name, so that name, document and
// phone need not be typed again. Hands back the name in retcodigo and the document and phone, 15
// characters each, in rettexto.
#include "foundation/consulta.h"

class TFrmconsultavisitante : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultavisitante(QWidget* parent = nullptr);

protected:
    void cliquelinha() override;
    void escreveretorno() override;
};
