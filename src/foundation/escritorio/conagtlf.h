#pragma once
// "Consultar Agenda Telefônica": the shared phone book listed by name.
#include "foundation/consulta.h"

class QPushButton;

class TFrmconsultaagendatelefonica : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaagendatelefonica(QWidget* parent = nullptr);

private:
    QPushButton* btcadastro;

public:
    void btcadastroClick();
};
