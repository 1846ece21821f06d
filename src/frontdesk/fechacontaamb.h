#pragma once
// Closing an urgency (ambulatory) account: priced from its lines, fees and stock exits, closed with its
// payment, handed to the statement and to the cashier.
#include "platform/ui/janela.h"
#include "frontdesk/regras/fechamentoconta.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class Tfrmfechacontaambulatorio : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmfechacontaambulatorio(QWidget* parent = nullptr);

    void ed_atendExit();
    void ed_pacExit();
    void ed_dtpagoExit();
    void btexcClick();
    void btconsultarClick();
    void btconfirmaClick();
    void btgravarClick();
    void btlimparClick();
    void BitBtn1Click();

protected:
    void abertura() override;

private:
    // Empties the account, patient, dates, texts and figures (percentage, production and batch stay).
    void limpa();
    void mostravalores(const fechamento::Valores& v);
    fechamento::Valores valoresmostrados() const;
    void mostracabecalho(const fechamento::ContaLida& c);

    ui::Edit* ed_atend;
    ui::Edit* ed_data;
    ui::Edit* ed_pac;
    ui::Edit* ed_docto;
    ui::Edit* ed_guia;
    ui::Edit* ed_conv;
    ui::Edit* ed_proced;
    ui::DateField* ed_dtpago;
    ui::Edit* ed_vlpago;
    ui::Edit* ed_vltaxa;
    ui::Edit* ed_vlmedico;
    ui::Edit* ed_med;
    ui::Edit* ed_consulta;
    ui::Edit* ed_exame;
    ui::Edit* ed_total;
    ui::Edit* ed_perc;
    ui::Edit* ed_prod;
    ui::Edit* ED_REM;
    QPushButton* BitBtn1;
    QPushButton* btexc;
    QPushButton* btconsultar;
    QPushButton* btconfirma;
    QPushButton* btgravar;
    QPushButton* btlimpar;
    QPushButton* btsair;

    QString m_ultimaconta;                         // the account of the last "&Fechar Conta"
    std::optional<fechamento::ContaLida> m_conta;  // the account whose figures the window shows
    bool m_pesquisapaciente = false;               // ed_pac holds a patient code left by the account search
    bool m_mostrada = false;
};
