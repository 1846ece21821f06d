#pragma once
// The specialty lookup of the professional registry.
#include "foundation/consulta.h"

class TFrmconsultaespec : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaespec(QWidget* parent = nullptr);
};
