#pragma once
// The cashier's day view: the day's elective consultations, urgency accounts, requisitions and stays,
// pending, received or all; a click hands the item back to the receipt window.
#include "platform/ui/janela.h"
#include "frontdesk/regras/agendacaixa.h"
#include "platform/db/preparada.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

class Tfrmagendaexameconsulta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmagendaexameconsulta(QWidget* parent = nullptr);

    // The four lists of the shown day in the current mode.
    void consulta();
    void modoClick(const QString& sigla);
    void anteriorClick();
    void proximoClick();

protected:
    void abertura() override;

private:
    void escolhe(QTableWidget* grade, int linha, const QString& prefixo, const QString& coluna);

    QPushButton* btsair;
    QToolButton* btanterior;
    QLabel* lb_dataatual;
    QToolButton* btproximo;
    QPushButton* btpd;
    QPushButton* btbx;
    QPushButton* bttd;
    QCheckBox* op_pt;
    QTableWidget* DBGrid1;  // consultations
    QTableWidget* DBGrid2;  // urgency accounts
    QTableWidget* DBGrid3;  // requisitions
    QTableWidget* DBGrid4;  // stays

    db::Preparadas m_preparadas;  // the lists' statements, prepared once
    QDate m_dia;
    agendacaixa::Modo m_modo = agendacaixa::Modo::Pendentes;
    bool m_mostrada = false;
};
