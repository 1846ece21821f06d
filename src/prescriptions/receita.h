#pragma once
// "Emissão da Receita": the stand-alone prescription window. The opener fills its controls by name
// (patient, physician, stamp, text) before showing it; nothing is read back.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QList>
#include <QVariantMap>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class Limitelinhas;
class Formaarmazenada;
struct Documentotelemedicina;
struct Receitaimpressa;
namespace ui {
class Edit;
}
namespace layoutreceita {
enum class Botao;
}

class Tfrmreceita : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmreceita(QWidget* parent = nullptr);

    // The length a typed line of the text may reach, and where the guide bar stands.
    int maxcaracteres() const;
    int guia() const;

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    void ed_pacExit();
    void btconspacClick();
    void ed_itemExit();
    void btconsmedClick();
    void ed_cdreceitaExit();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn12Click();
    void btapagarClick();
    void BitBtn8Click();
    void btgravarClick();
    void btsairClick();
    void BitBtn15Click();
    void btimprimirClick();
    // The special-control and A4 layouts of the buttons.
    void imprimelayout(layoutreceita::Botao botao);
    void margem(bool a4);
    // Stores the text; true when stored (messages already shown).
    bool grava(bool novareceita);
    void relista();
    void acrescenta(const QStringList& linhas);
    void aplicamodelo(const QString& codigo);
    // The omit-date word of the printouts, from op_dt.
    void palavradata();
    Receitaimpressa impressa() const;
    Documentotelemedicina documento() const;

    // Patient
    ui::Edit *ed_pac, *ed_nome, *ed_conv;
    QLabel* lb_idade;
    QPushButton* btconspac;
    // Medication and template
    ui::Edit *ed_item, *ed_desc, *ed_cdreceita, *ed_nomereceita;
    QPushButton *btconsmed, *BitBtn1, *BitBtn2, *BitBtn13;
    QLineEdit *ed_titulo, *ed_rg, *ed_cpf, *ed_celular;
    // Prescription
    QTextEdit* memo;
    QFrame* linha;
    Limitelinhas* m_limite;
    Formaarmazenada* m_forma;
    QLineEdit *ed_medico, *ed_endereco, *ed_data, *ed_hora, *ed_crm, *lb_reg;
    QPlainTextEdit* ed_carimbo;
    // Earlier prescriptions
    QTableWidget* DBGrid2;
    QTextEdit* rc;
    ui::Edit* lb_email;
    QCheckBox* op_dt;
    QPushButton *BitBtn8, *BitBtn15, *BitBtn12, *BitBtn3, *BitBtn5, *btapagar, *btgravar, *BitBtn4, *btimprimir, *ba5,
        *ba4, *BitBtn6, *BitBtn7, *BitBtn14, *BitBtn9, *BitBtn10, *BitBtn11;
    QList<QVariantMap> m_receitas;
    int m_guia = 0;
};
