#pragma once
// "Atestados Pré-Definidos": a certificate for the patient in hand from one of five models, stored
// among the patient's prescriptions ("R" row of cdreceitaexame) and printed on prescription paper.
// The opener fills ed_mat, ed_med, ed_carimbo, ed_pc, ed_doc, ed_pc1 and ed_dc1; nothing is handed back.
#include "platform/ui/janela.h"
#include "prescriptions/atestados/abas.h"
#include "prescriptions/regras/atestados.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// What the DUNAR installation's A4 layout receives from the certificate window.
struct Atestadoa4dunar {
    QString rc_pac;
    QStringList rc_texto;
    QString ed_cr_1, ed_cr_2, ed_cr_3, ED_CR_4;  // stamp lines 1, 2, 3 and 5
    QString rc_data;                             // city and today's date in words
};
// The preview of that layout, set by the module that builds it; while unset the user is told.
std::function<void(const Atestadoa4dunar&, QWidget*)>& visualizaatestadoa4dunar();

class Tfrmatestados : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmatestados(QWidget* parent = nullptr);

    void btgravarClick();
    void bttClick();

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    atestado::Modelo modelo() const;
    void ativa();
    // Composes the certificate into memo; false when no model is chosen (the user was told).
    bool montatexto();
    void imprime();

    QLineEdit *ed_mat, *ed_med;
    QPlainTextEdit *ed_carimbo, *memo;
    QRadioButton *op_1, *op_2, *op_3, *op_4, *op_9;
    QCheckBox* op_a4;
    QTabWidget* pg;
    atestadoabas::Abamedico* m_medico;
    QList<atestadoabas::Aba*> m_abas;
    QPushButton *btgravar, *btt, *btsair;
};
