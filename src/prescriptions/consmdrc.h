#pragma once
// "Consultar Medicamentos para Receituário": the medication lookup. It lists every medication as it
// opens; typing narrows the list to names that begin with the text. The chosen code and name come
// back in retcodigo and rettexto.
#include "foundation/consulta.h"

class TFrmconsultamedreceituario : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultamedreceituario(QWidget* parent = nullptr);

private:
    QPushButton* btincluir;

protected:
    void duploclique() override;
};
