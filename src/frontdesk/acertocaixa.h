#pragma once
// Correcting or deleting a cash movement of an open till.
#include "platform/ui/janela.h"
#include "frontdesk/regras/movtocaixa.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
namespace ui {
class CodeField;
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmacertomovtocaixa : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmacertomovtocaixa(QWidget* parent = nullptr);

    void ed_regExit();
    void ed_dataExit();
    void ed_horaExit();
    void ed_valorExit();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();
    void btconsultarClick();

protected:
    void abertura() override;

private:
    // Whether the fields show the movement whose code `ed_reg` holds; loads it otherwise.
    bool carregado();
    void limpa();

    ui::Edit* ed_reg;
    ui::CodeField* ED_TPMOV;
    QPushButton* pesqtpmov;
    QLabel* lb_tpmov;
    ui::Edit* ed_doc;
    ui::Edit* ed_hist;
    ui::Edit* ed_valor;
    ui::CodeField* ed_pac;
    QPushButton* pesqpac;
    QLabel* lb_pac;
    ui::CodeField* ed_medico;
    QPushButton* pesqmedico;
    QLabel* lb_medico;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    ui::Edit* ed_tpdoc;
    ui::Edit* ed_partemedica;
    QPushButton* btgravar;
    QPushButton* btlimpar;
    QPushButton* btsair;
    QPushButton* btconsultar;
    QPushButton* btexcluir;

    QDate m_datacaixa;                                 // the opening day of the loaded movement's till
    std::optional<movtocaixa::Movimento> m_movimento;  // the movement the fields were loaded from
    bool m_mostrada = false;
};
