#pragma once
#include "foundation/consulta.h"

// Every collection post, by name.
class TFrmconsultapostocoleta : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultapostocoleta(QWidget* parent = nullptr);

protected:
    void ativa() override;
};
