#pragma once
// The professional registry: one row of cdresp per physician or staff member, with its specialty,
// percentages and attendance hours. Openers that work on one professional set `ed_codigo` and lock
// fields before showing it.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"
#include "platform/ui/codefield.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmresponsavel : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmresponsavel(QWidget* parent = nullptr);

private:
    ui::Edit* ed_codigo;
    ui::Edit* ed_nome;
    ui::Edit* ed_cpf;
    ui::CodeField* ed_espec;
    QLabel* LB_ESPEC;
    ui::Edit* ed_perc;
    ui::Edit* ed_percexm;
    QPlainTextEdit* ed_obs;  // the attendance hours ("Agenda Médica")

    QPushButton* btgravar;

public:
    void ed_codigoExit();
    void ed_nomeExit();
    void ed_cpfExit();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();
    void btconsultarClick();
    void pesqmedicoClick();
    void btlembreteClick();
    void btinfClick();

protected:
    void abertura() override;

private:
    ui::Edit* ed_end;
    ui::Edit* ed_bairro;
    ui::Edit* ed_cidade;
    ui::Edit* ed_cep;
    ui::Edit* ed_uf;
    ui::Edit* ed_fone;
    ui::Edit* ed_crm;
    ui::Edit* ed_status;
    ui::Edit* ed_percconv;
    ui::Edit* ed_conta;  // "Observações"
    QPushButton* btexcluir;
    QPushButton* btlimpar;
    QPushButton* btconsultar;
    QPushButton* btsair;
    QPushButton* pesqmedico;  // the specialty lookup ("&1")
    QPushButton* btlembrete;
    QPushButton* btinf;
    void limpa(bool codigo);
    // The professional on screen as read: a save updates it only while the row still holds that.
    QString m_lidocodigo;
    db::ComoLida m_lido;
};
