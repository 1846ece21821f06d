#pragma once
// The exam list of the requisition window: the grid `lista`, the entry fields above it, the buttons
// that add an exam or a group and remove a row, the administrator's adjustment by double click, and
// the total `ed_valor`. The rules live in frontdesk/regras/requisicao.h.
#include "frontdesk/regras/requisicao.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
namespace ui {
class CodeField;
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class ListaExamesRequisicao : public QWidget {
    Q_OBJECT
public:
    // `fonte` gives the window's current values (insurer, doctor, patient...) at each add.
    ListaExamesRequisicao(QWidget* parent, std::function<requisicao::Entrada()> fonte);

    requisicao::ListaExames& exames() { return m_exames; }
    void limpa();
    void mostra();
    // `lb_conv` after the last add, and whether the insurer code still named a row.
    std::function<void(const QString& nome, bool existe, const QString& posto)> aposinclusao;
    // What the adjustment's audit row names.
    std::function<void(QString& codigopac, QString& data, QString& nomepac, QString& obs)> dadosajuste;

    // The forecast delivery fields ("Previsão  Entrega").
    void defineentrega(const QDate& data, const QString& hora);
    QString dtentrega() const;
    QString hrentrega() const;

    void confexameClick();
    void confexamegClick();
    void cancelexameClick();
    void listaDblClick();

private:
    ui::Edit* ed_exame;
    QLabel* lb_exame;
    ui::CodeField* ed_grupo;
    QLabel* lb_grupo;
    ui::CodeField* ed_medicoreq;
    QLabel* lb_medicoreq;
    ui::Edit* ed_urgencia;
    ui::Edit* ed_pront;
    QLabel* lb_pront;
    ui::DateField* ed_dtentrega;
    ui::TimeField* ed_hrentrega;
    QPushButton* confexame;
    QPushButton* confexameg;
    QPushButton* cancelexame;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton4;
    QPushButton* pesqexame;
    QTableWidget* lista;
    ui::Edit* ed_valor;
    void ed_exameExit();
    void ed_prontExit();
    void ed_dtentregaExit();
    requisicao::Entrada entrada();
    std::function<requisicao::Entrada()> m_fonte;
    requisicao::ListaExames m_exames;
    std::optional<requisicao::Exame> m_exame;
};
