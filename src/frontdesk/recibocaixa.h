#pragma once
// The printed receipt of one cash movement: full page on the printer, narrow receipt on the
// receipt printer's port (or a page), and the physician's fee receipt.
#include "platform/ui/janela.h"
#include "frontdesk/regras/recibocaixa.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
namespace ui {
class AmountField;
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmemissaorecibocaixa : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmemissaorecibocaixa(QWidget* parent = nullptr);

    // The full-page receipt goes into this PDF file instead of the printer when set.
    QString arquivopdf;

    void ed_regExit();
    void btgravarClick();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void abertura() override;

private:
    caixa::Emissao emissao() const;
    void enviaporta(const QStringList& linhas);
    void paginarecibo();

    ui::Edit* ed_reg;
    ui::Edit* ed_caixa;
    ui::Edit* ed_data;
    ui::Edit* ed_hora;
    ui::Edit* ed_doc;
    ui::Edit* ed_hist;
    ui::Edit* ed_valor;
    ui::Edit* ED_TPMOV;
    QLabel* lb_tpmov;
    ui::Edit* ed_pac;
    QLabel* lb_pac;
    ui::Edit* ed_medico;
    QLabel* lb_medico;
    QLabel* lb_tpdoc;
    ui::Edit* ed_partemedica;
    ui::Edit* ed_usuario;
    QPushButton* btgravar;
    QPushButton* btlimpar;
    QPushButton* btsair;
    QPushButton* btconsultar;
    QPushButton* BitBtn1;
    QCheckBox* op_imp;
    ui::Edit* ed_imps;
    ui::AmountField* ed_vl;
    ui::Edit* ed_md;
    ui::DateField* ed_dt;
    ui::TimeField* ed_hr;
    ui::Edit* ed_pc;
    ui::Edit* ed_ht;
    QPushButton* BitBtn2;

    std::optional<caixa::Movimento> m_mov;
    bool m_mostrada = false;
};
