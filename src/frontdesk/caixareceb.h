#pragma once
// The cashier's receipt of one billable item at a till: till, movement type, the item, how it was
// paid in one or two parts, and the confirmation; also the instalment coupons of the first amount.
#include "platform/ui/janela.h"
#include "frontdesk/regras/recebimentocaixa.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class AmountField;
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmcadmovtocaixareceb : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadmovtocaixareceb(QWidget* parent = nullptr);

    void ed_caixaExit();
    void ED_TPMOVExit();
    void ed_dataExit();
    void ed_horaExit();
    void ed_valorExit();
    void ed_valor2Exit();
    void ed_reqExit();
    void btgravarClick();
    void BitBtn7Click();
    void btlimparClick();

protected:
    void abertura() override;

private:
    caixa::Tipo tipo() const;
    void defineTipo(caixa::Tipo t);
    void limpa();
    void abre(const QString& classe, const std::function<void(QDialog&)>& prepara = {});

    ui::Edit* ed_caixa;
    QLabel* lb_caixa;
    ui::Edit* ED_TPMOV;
    QLabel* lb_tpmov;
    ui::Edit* ed_reg;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    QRadioButton* op_r;
    QRadioButton* op_c;
    QRadioButton* op_pt;
    QRadioButton* op_ct;
    ui::Edit* ed_req;
    ui::Edit* ed_doc;
    ui::Edit* ed_tpdoc;
    ui::Edit* ed_tpdoc2;
    ui::AmountField* ed_valor;
    ui::AmountField* ed_valor2;
    ui::Edit* ed_pc;
    ui::Edit* ed_hist;
    QPlainTextEdit* mm;
    ui::Edit* ed_mat;
    ui::Edit* ed_medico;
    QPushButton* btconsultacliente;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn7;
    QPushButton* btgravar;
    QPushButton* btlimpar;
    QPushButton* btimprimir;
    QPushButton* btconsultar;
    QPushButton* btfechaconta;
    QPushButton* btsair;

    std::optional<caixa::Caixa> m_caixa;
    std::optional<caixa::TipoMovimento> m_tipo;
    std::optional<caixa::Item> m_item;
    QString m_carregado;  // the number the item was loaded from
    text::Decimal m_total;
    bool m_mostrada = false;
};
