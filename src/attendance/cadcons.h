#pragma once
// Registration of one walk-in visit of a patient to the desk's physician: a consultation, a return,
// a booked-only visit or an urgency, with its billable line and, for an urgency, its account.
#include "platform/ui/janela.h"
#include "platform/ui/codefield.h"
#include "platform/ui/fields.h"

#include <QDate>
#include <QDialog>
#include <QString>

struct ConsultaAvulsa;
class QLabel;
class QPushButton;
class QRadioButton;

class Tfrmcadconsulta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadconsulta(QWidget* parent = nullptr);

private:
    QLabel* LB_MEDICO;
    ui::Edit* ed_codigo;
    ui::Edit* ed_nome;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    ui::Edit* ed_consret;
    QRadioButton* op_c;
    QRadioButton* op_r;
    QRadioButton* op_a;
    QRadioButton* op_u;
    ui::Edit* ed_ultcons;
    ui::Edit* ed_urgencia;
    ui::Edit* ed_faturaretorno;
    ui::Edit* ed_conv;
    QLabel* lb_conv;
    ui::CodeField* ed_setor;
    QLabel* lb_setor;
    ui::CodeField* ed_ccusto;
    QLabel* lb_ccusto;
    ui::Edit* ed_contato;
    ui::Edit* ed_nmcontato;
    ui::Edit* ed_regtiss;
    ui::Edit* ed_cns;
    ui::Edit* ed_matconv;
    ui::Edit* ed_plano;
    ui::DateField* ed_valid;
    ui::Edit* ed_guia;
    ui::Edit* ed_senha;
    ui::Edit* ed_desc;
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
    ui::Edit* ed_medico;
    ui::Edit* ed_numero;
    ui::Edit* ed_registromex;

    QPushButton* btpac;
    QPushButton* btgravar;
    QPushButton* BitBtn2;
    QPushButton* bttiss;
    QPushButton* btsair;
    QPushButton* pesqconv;
    QPushButton* SpeedButton7;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;

public:
    // The consultation price proposed by the insurer exit, and the number drawn by the last save.
    double preco = 0;
    int registromex = 0;
    // The urgency account of the last save (kind "U"), else empty.
    QString contaurgencia;
    // Today for this window when an opener hands its own (the booking desk its server date);
    // otherwise the main window's date.
    QDate dataservidor;

    void FormShow();
    void btpacClick();
    void btgravarClick();
    void BitBtn2Click();
    void bttissClick();
    void pesqconvClick();
    void SpeedButton7Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ed_horaExit();
    void ed_validExit();
    void ed_contatoExit();
    void ed_matconvExit();
    void ed_cnsExit();
    void ed_guiaExit();
    void ed_convExit();

protected:
    void abertura() override;

private:
    bool grava();
    // The values of the fields, as the save takes them.
    ConsultaAvulsa coleta() const;
    QDate hoje() const;
    // The insurer row read by the last insurer exit.
    QString m_conv;
    QString m_calcdigito;
    QString m_convenio;
    int m_seqr = 0;
    bool m_mostrada = false;
};
