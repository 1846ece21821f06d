#pragma once
// "Consultar Limite de agendamento": the booking limits recorded, listed for the limits window.
#include "foundation/consulta.h"

class TFrmconsultaagendalimite : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaagendalimite(QWidget* parent = nullptr);

protected:
    // Lists at once for the name it was opened with (every limit when none).
    void ativa() override;
};
