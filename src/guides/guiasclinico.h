#pragma once
// "Impressão das Guias": the physician fills and prints insurer guides for the patient of the
// consultation being written; the history lists the guides printed for the patient. The opener fills
// the hidden fields by name (ed_medico, lb_mat, ed_nm, ed_conv, lb_conv, ed_matconv, ed_dtnas,
// lb_nomepac, ed_sexo, ed_ind, ed_obs) before showing it.
#include "platform/ui/janela.h"
#include "guides/formularios.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QTabWidget;
class QTextEdit;

class Tfrmguiasclinico : public ui::Janela, public Origemguias {
    Q_OBJECT
public:
    explicit Tfrmguiasclinico(QWidget* parent = nullptr);

    QString mat() const override;
    QString medico() const override;
    QString nomepac() const override;
    QString dtnas() const override;
    QString sexo() const override;
    QString matconv() const override;
    QString convcodigo() const override;
    QString convnome(bool sadt) const override;
    bool editor() const override { return false; }

protected:
    void abertura() override;

private:
    QLineEdit *ed_medico, *lb_mat, *lb_nomepac, *lb_conv, *ed_conv, *ed_matconv, *ed_dtnas, *ed_sexo, *ed_ind, *ed_obs;
    QLineEdit* ed_nm;
    QTabWidget* PageControl1;
    Historicoguias* historico;
    QGroupBox* grp_pre;
    QTextEdit* pre;
    bool m_mostrada = false;
};
