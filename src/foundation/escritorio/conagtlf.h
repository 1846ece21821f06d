#pragma once
// "Consultar Agenda Telefônica": the shared phone book listed by name.
#include "foundation/consulta.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace ui {
class Edit;
}

class TFrmconsultaagendatelefonica : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaagendatelefonica(QWidget* parent = nullptr);

private:
    QPushButton* btcadastro;

public:
    void btcadastroClick();
};
