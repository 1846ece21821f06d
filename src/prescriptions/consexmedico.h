#pragma once
// "Consultar Exames": the exam catalogue (cdexamemedico) searched by any part of the name; "&Sair"
// hands back the classification in retcodigo and the exam name in rettexto.
#include "foundation/consulta.h"

class TFrmconsultaexamemedico : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaexamemedico(QWidget* parent = nullptr);

protected:
    void textoalterado() override;
    void mostrou() override;
};
