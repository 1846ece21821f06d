#pragma once
// The papers of one ambulatory or urgency account: the account is typed or found, a form, a quantity
// and an output are chosen, and "&Imprimir" prints it to the preview file "conta.txt", the port chosen
// in `imps` or the default printer used as a text device.
#include "platform/ui/janela.h"
#include "accounts/regras/contaambulatorial.h"
#include "platform/ui/edit.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class Tfrmemissaocontaambulatorial : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmemissaocontaambulatorial(QWidget* parent = nullptr);

private:
    ui::Edit* ed_prontpac;
    QLabel* lb_nome;
    ui::Edit* ed_qtetiq;
    QRadioButton* op_A;
    QRadioButton* op_S;
    QRadioButton* op_g;
    QRadioButton* op_m;
    QRadioButton* op_e;
    QRadioButton* op_f;
    QRadioButton* op_h;
    QRadioButton* op_J;
    QRadioButton* op_L;
    QRadioButton* RadioButton2;
    QRadioButton* op_N;
    QRadioButton* op_O;
    QRadioButton* op_P;
    QRadioButton* op_R;
    QComboBox* imps;
    QCheckBox* op_visualizar;
    QCheckBox* op_imp;
    QCheckBox* op_vlmed;
    QPushButton* BitBtn2;
    QPushButton* btconpac;
    QPushButton* BitBtn1;
    QPushButton* btimprimir;
    QPushButton* btsair;

public:
    // When set, the default printer's job goes into this PDF file instead.
    QString arquivopdf;

    void FormShow();
    void ed_prontpacExit();
    void btimprimirClick();
    void BitBtn2Click();
    void btconpacClick();
    void BitBtn1Click();

    // The account of the last lookup.
    const ContaAmbulatorial& conta() const { return m_conta; }

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void imprimeporta(const TextoConta& texto);
    bool imprime(const TextoConta& texto);
    ContaAmbulatorial m_conta;
};

// The ports this workstation knows (estacao.ini [portas]), in the file's order; "LPT1" when none.
QStringList portasconfiguradas();
