#pragma once
// The confirmation of a booked-only visit when the patient arrives: insurer, card, guide, TISS data
// and price, written to the patient, the visit and its billable line. The booking desk opens it and
// hands it its current row, its physician and its server date.
#include "platform/ui/janela.h"
#include "frontdesk/regras/acoes.h"
#include "platform/db/comolida.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QDialog>
#include <QString>

struct Confirmacao;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class CodeField;
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmconfirmaconsulta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmconfirmaconsulta(QWidget* parent = nullptr);

    // What the desk hands over: the chosen visit's row of its list, its physician and its server date;
    // `visita` is that row as the save must still find it (agenda::visitacomolida).
    void daagenda(const agenda::LinhaAgenda& linha, const QString& medico, const QDate& dataservidor,
                  const db::ComoLida& visita = {});

private:
    QLabel* LB_MEDICO;
    ui::Edit* ed_codigo;
    ui::Edit* ed_nome;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    ui::Edit* ed_ultcons;
    ui::Edit* ed_consret;
    QRadioButton* op_c;
    QRadioButton* op_r;
    QRadioButton* op_a;
    ui::Edit* ed_conv;
    QLabel* lb_conv;
    ui::Edit* ed_desc;
    ui::Edit* ed_faturaretorno;
    ui::CodeField* ed_setor;
    QLabel* lb_setor;
    ui::CodeField* ed_ccusto;
    QLabel* lb_ccusto;
    ui::DateField* ed_valid;
    ui::Edit* ed_senha;
    ui::Edit* ed_matconv;
    ui::Edit* ed_guia;
    ui::Edit* ed_cns;
    ui::Edit* ed_plano;
    ui::Edit* ed_regtiss;
    ui::CodeField* ed_contato;
    ui::Edit* ed_nmcontato;
    QRadioButton* op_cs1;
    QRadioButton* op_cs2;
    QRadioButton* op_cs3;
    QRadioButton* op_i0;
    QRadioButton* op_i1;
    QRadioButton* op_i2;
    ui::Edit* ed_tempo;
    QRadioButton* op_t;
    QRadioButton* op_m;
    QRadioButton* op_d;
    QRadioButton* op_sd1;
    QRadioButton* op_sd2;
    QRadioButton* op_sd3;
    QRadioButton* op_sd4;
    QRadioButton* op_sd5;
    QRadioButton* op_tpa;
    QRadioButton* op_tpc;
    ui::Edit* ed_registro;
    ui::Edit* ed_horacon;
    ui::Edit* ed_medicocon;
    ui::Edit* ed_usuario_agendou;

    QPushButton* btgravar;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* btsair;
    QPushButton* pesqconv;
    QPushButton* pesqsetor;
    QPushButton* pesqccusto;
    QPushButton* pesqcontato;

public:
    // The consultation price set when the insurer is left.
    text::Decimal preco;

    void FormShow();
    void ed_convExit();
    void btgravarClick();
    void BitBtn2Click();
    void BitBtn1Click();

protected:
    void abertura() override;

private:
    Confirmacao coleta() const;
    agenda::LinhaAgenda m_linha;
    db::ComoLida m_visita, m_linhafaturavel;
    QString m_medicoagenda;
    QDate m_dataservidor;
    // The insurer read when it was left.
    QString m_conv, m_calcdigito, m_convenio;
    bool m_mostrada = false;
};
