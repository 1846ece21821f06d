#pragma once
// The exam budget of the reception: the entry window "Orçamento", the budget search and the budget
// printout (rules in frontdesk/regras/orcamento.h).
#include "platform/ui/janela.h"
#include "foundation/consulta.h"
#include "frontdesk/regras/orcamento.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
namespace ui {
class CodeField;
class DateField;
class Edit;
}  // namespace ui

class Tfrmorcamentoexames : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmorcamentoexames(QWidget* parent = nullptr);

    void btincClick();
    void cancelexameClick();
    void btgravarClick();
    void btlimparClick();
    const orcamento::Itens& itens() const { return m_orcamento.itens; }

protected:
    void abertura() override;

private:
    // Shows the items in the grid and the total.
    void mostraitens();
    void limpa(bool aposgravar);

    ui::CodeField* ed_postocoleta;
    ui::CodeField* ed_conv;
    ui::CodeField* ed_tx;
    ui::CodeField* ed_pd;
    ui::CodeField* ed_exame;
    QLabel* lb_postocoleta;
    QLabel* lb_conv;
    QLabel* lb_tx;
    QLabel* lb_pd;
    QLabel* lb_exame;
    QLabel* lb_reg;
    ui::Edit* ed_nome;
    ui::Edit* ed_forma;
    ui::Edit* ed_obs;
    ui::Edit* ed_valor;
    ui::Edit* ed_total;
    ui::Edit* ed_ult;
    ui::Edit* ed_reg;
    QTableWidget* lista;
    QPushButton* btconsultar;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn2;
    QPushButton* btinc;
    QPushButton* cancelexame;
    QPushButton* btgravar;
    QPushButton* BitBtn3;
    QPushButton* btcad;
    QPushButton* btlimpar;
    QPushButton* btsair;
    orcamento::Orcamento m_orcamento;
    QString m_gravado;  // the number this window saved last
};

// Budgets by the requester's name or by their date in a period; "&Sair" hands the current row's
// budget number back in retcodigo.
class TFrmconsultaorcamento : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaorcamento(QWidget* parent = nullptr);
    void btgravarClick();

protected:
    void textoalterado() override {}
    void mostrou() override;
    void ativa() override;
    void duploclique() override;

private:
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QPushButton* btgravar;
};

class TFrmemissaoorcamento : public ui::Janela {
    Q_OBJECT
public:
    explicit TFrmemissaoorcamento(QWidget* parent = nullptr);
    void btimpClick();
    void btconsultarClick();

protected:
    void abertura() override;

private:
    ui::Edit* ed_orc;
    ui::Edit* ed_req;
    ui::Edit* ed_data;
    QPushButton* btimp;
    QPushButton* btconsultar;
    QPushButton* btsair;
};
