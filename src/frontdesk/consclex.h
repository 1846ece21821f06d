#pragma once
// The exam classifications, by name prefix; hands back `cex_codigo` and `cex_nome`.
#include "foundation/consulta.h"

class TFrmconsultaclassifexames : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaclassifexames(QWidget* parent = nullptr);
};
