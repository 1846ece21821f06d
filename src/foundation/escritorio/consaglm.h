#pragma once
// "Consultar Limite de agendamento": the booking limits recorded, listed for the limits window.
#include "foundation/consulta.h"
#include "foundation/regras/agendalimite.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ui {
class CodeField;
class DateField;
class Edit;
}  // namespace ui

class TFrmconsultaagendalimite : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaagendalimite(QWidget* parent = nullptr);

protected:
    // Lists at once for the name it was opened with (every limit when none).
    void ativa() override;
};
