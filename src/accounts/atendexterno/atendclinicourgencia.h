#pragma once
// The clinical report of an external attendance billed on an ambulatory account: reason, exam
// description, CID and SUS procedure, saved on the account; the SUS guide of the attendance in the
// layout of the installation; the patient's latest external attendances.
#include "accounts/atendexterno/regras/laudoexterno.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmatendclinicourgencia : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmatendclinicourgencia(QWidget* parent = nullptr);

private:
    ui::Edit* ed_atend;
    QLineEdit* ed_pac;
    QLineEdit* ed_conv;
    QLineEdit* ed_proced;
    QLineEdit* ed_medico;
    QLineEdit* ed_data;
    QLineEdit* ed_hora;
    QLineEdit* ed_guia;
    QLineEdit* ed_docto;
    QLineEdit* ed_paciente;
    QLineEdit* ed_convenio;
    QLineEdit* ed_procedimento;
    QLineEdit* ed_cdmedico;
    QPlainTextEdit* ed_carimbo;
    ui::Memo* mm_qp;
    ui::Memo* mm_hd;
    ui::Edit* ed_diag1;
    QLabel* lb_diag1;
    ui::Edit* ed_procedsus;
    QLabel* lb_procedsus;
    QCheckBox* op_imp;
    QPushButton* btgravar;
    QPushButton* btlimpar;
    QPushButton* btsair;
    QPushButton* btconsultar;
    QPushButton* btimprimir;
    QPushButton* btultimos;
    QPushButton* btdiag;
    QPushButton* btprocedsus;

public:
    // When set, layouts B to D go into this PDF file in place of the default printer.
    QString arquivopdf;

    void ed_atendExit();
    void ed_diag1Exit();
    void ed_procedsusExit();
    void btgravarClick();
    void btlimparClick();
    void btconsultarClick();
    void btimprimirClick();
    void btultimosClick();
    void btdiagClick();
    void btprocedsusClick();

    const AtendimentoExterno& conta() const { return m_conta; }

private:
    // Looks a code up as the account's load does; false when it was not found (and cleared).
    bool buscadiag(bool digitado);
    void buscaproc();
    DadosGuia dadosguia() const;
    LaudoExterno laudo() const;
    // Shows what the checks of a save or print refused (false when nothing was): a number that no
    // longer names the loaded account is read as leaving its field reads it.
    bool recusado(const ResultadoLaudo& r);
    AtendimentoExterno m_conta;
};
