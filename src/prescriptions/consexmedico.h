#pragma once
// "Consultar Exames": the exam catalogue (cdexamemedico) searched by any part of the name ("%" and "_"
// typed are the LIKE wildcards); "&Sair" hands back the classification in retcodigo and the exam name
// in rettexto.
#include "foundation/consulta.h"

class TFrmconsultaexamemedico : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaexamemedico(QWidget* parent = nullptr);

protected:
    void mostrou() override;
    void textoalterado() override;
};
