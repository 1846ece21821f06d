#pragma once
// The city lookup of the patient registry.
#include "foundation/consulta.h"

class TFrmconsultacidade : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultacidade(QWidget* parent = nullptr);
};
