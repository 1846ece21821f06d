#pragma once
#include "foundation/consulta.h"

// Exam groups by name prefix; hands back `gex_codigo`.
class TFrmconsultagrupoexames : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultagrupoexames(QWidget* parent = nullptr);
};
