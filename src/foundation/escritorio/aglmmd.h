/*
 * Tfrmcadagendalimite edits one limit at a time from a physician code, a date and a quantity.
 * limite() packs those three fields into the agendalimite::Limite that its buttons pass to the
 * rules.
 */
#pragma once
// Booking limits per physician and date; their list is consaglm.h.
#include "platform/ui/janela.h"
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

class Tfrmcadagendalimite : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadagendalimite(QWidget* parent = nullptr);

private:
    // Holds up to four digits; the name it resolves to is written into lb_medico.
    ui::CodeField* ed_medico;
    QPushButton* pesqmedico;
    QLineEdit* lb_medico;
    ui::DateField* ed_data;
    // Digits only: the number of consultations allowed on that date.
    ui::Edit* ed_qtde;
    QPushButton* btexcluir;
    QPushButton* btgravar;
    QPushButton* btlimpar;
    QPushButton* btsair;
    QPushButton* btconsultar;

public:
    void FormShow();
    void ed_dataExit();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();
    void btconsultarClick();

protected:
    void abertura() override;

private:
    agendalimite::Limite limite() const;
};
