#pragma once
// "&Evolução": the patient's earlier visits and the evolution of the one selected, this visit's
// evolution, and the options of the evolution printout ("&Imprimir Evolução F6").
#include "consultation/editacons4/comum.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;
namespace ui {
class DateField;
}

namespace consulta4 {

class Abaevolucao : public Aba {
    Q_OBJECT
public:
    Abaevolucao(const Entregues& entregues, QWidget* parent);

    // Lists the patient's earlier visits (only the user's own where the history is restricted).
    void abrehistorico();
    const QList<QVariantMap>& historico() const { return m_historico; }
    // The visit selected in the list, the newest one unless the user chose another.
    QVariantMap visitaatual() const;
    // Shows the visit's evolution as the selected one; unless its typed texts were kept, also as this one.
    void mostravisita(const QString& evolucao, bool retomado);
    // This visit's evolution box.
    QTextEdit* atual() const { return ev2; }
    void bloqueia();
    // Opens the printout options with the last year as the period.
    void abreimpressao();

signals:
    // An earlier visit was clicked in the history (its row).
    void visitaescolhida(const QVariantMap& visita);

private:
    void DBGrid1CellClick(int linha);
    void ed_snClick();

    const Entregues& m_ent;
    QTableWidget* DBGrid1;
    QTextEdit* ev1;
    QTextEdit* ev2;
    QGroupBox* grp;
    QRadioButton* op_sim;
    QRadioButton* op_nao;
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QPushButton* ed_sn;
    QTextEdit* ed_receita;  // hidden: the printout keeps the line breaks of this box
    QList<QVariantMap> m_historico;
};

// The eight evolution sections of a visit as one text.
QString evolucaode(const QVariantMap& visita);

}  // namespace consulta4
