#pragma once
// The account statement of one hospital stay: the stay is typed or looked up, a form, the payer part,
// an optional cost centre and an output are chosen, and "&Imprimir" prints it to a preview file, the
// port chosen in `imps` or the default printer used as a text device, once or in two or three copies.
#include "platform/ui/janela.h"
#include "accounts/internacao/regras/containternacao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

class Tfrmemissaoconta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmemissaoconta(QWidget* parent = nullptr);

private:
    ui::Edit* ed_prontpac;
    QLabel* lb_nome;
    QPushButton* btconprt;
    ui::CodeField* ed_ccusto;
    QLabel* lbccusto;
    QToolButton* pesqccusto;
    QLabel* lb_cc;
    QGroupBox* gbformulario;
    QRadioButton* op_a;
    QRadioButton* op_a1;
    QRadioButton* op_J;
    QRadioButton* op_M;
    QRadioButton* op_M1;
    QRadioButton* op_c;
    QRadioButton* op_d;
    QRadioButton* op_e;
    QRadioButton* op_s;
    QRadioButton* op_resumo;
    QRadioButton* op_goutras;
    QGroupBox* gbtesouraria;
    QRadioButton* op_excluir;
    QRadioButton* op_incluir;
    QRadioButton* op_somente;
    QCheckBox* op_visualizar;
    QCheckBox* op_imp;
    QGroupBox* gbimpressora;
    QComboBox* imps;
    QCheckBox* op_vias;
    QCheckBox* op_vias3;
    QCheckBox* op_vlmed;
    QCheckBox* op_gaso;
    QCheckBox* op_simula;
    QCheckBox* op_plante;
    QPushButton* btimprimir;
    QPushButton* BitBtn1;
    QPushButton* btsair;

public:
    // When set, the default printer's job goes into this PDF file instead.
    QString arquivopdf;
    // The preview file of the last run (in the working folder).
    QString arquivoprevia;

    void FormShow();
    void ed_prontpacExit();
    void btconprtClick();
    void pesqccustoClick();
    void btimprimirClick();
    void BitBtn1Click();

    // The stay of the last lookup and the counters of the last run.
    const ContaInternacao& conta() const { return m_conta; }

protected:
    void abertura() override;

private:
    // The sheets of the chosen form, in order, for one copy.
    void imprimeformulario(TextoConta& texto);
    bool envia(const TextoConta& texto);
    ContaInternacao m_conta;
};
