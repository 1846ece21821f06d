#pragma once
// "ASO Modelo 2": the occupational-health certificate of model 2. The opener fills the patient and
// employer fields by name; the physician picks risks and exams from fixed lists, marks motive,
// conclusion and validity, stores the certificate among the patient's prescriptions and prints it.
#include "consultation/regras/aso2.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
namespace ui {
class DateField;
}

class Tfrmaso2 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaso2(QWidget* parent = nullptr);

    // The search buttons beside the six risks and "Exames": the list of that kind.
    void pesqmedicoClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void BitBtn5Click();
    // Shows the list of the kind in rettexto, every item unchecked.
    void abre();
    // "voltar": the checked items into the field of the kind.
    void BitBtn1Click();
    // "R1": a usual set of risks and exams.
    void BitBtn2Click();
    void btgravarClick();
    void btimprimirClick();

    // What the window holds.
    aso2::Certificado certificado() const;

private:
    void lista(const char* tipo);
    QLineEdit* campodotipo(const QString& tipo) const;

    QLineEdit* ed_pac;
    QLineEdit* ed_reg;
    QLineEdit* ed_conv;
    QLineEdit* ed_cnpj;
    QLineEdit* ed_nome;
    QLineEdit* ed_funcao;
    QLineEdit* ed_cpf;
    QLineEdit* ed_rg;
    QLineEdit* ed_f;
    QLineEdit* ED_Q;
    QLineEdit* ED_B;
    QLineEdit* ED_E;
    QLineEdit* ED_A;
    QLineEdit* ED_O;
    QRadioButton* aso7[5];
    ui::DateField* ed_dt;
    QCheckBox* op_c[6];
    QLineEdit* ed_cc;
    QRadioButton* op_a[3];
    QLineEdit* ed_aa;
    QPlainTextEdit* ed_ex;
    QLineEdit* ed_obs;
    QLineEdit* T1;
    QLineEdit* T2;
    QGroupBox* grp;
    QListWidget* itens;
};
