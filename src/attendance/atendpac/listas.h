#pragma once
// The two lists of an attendance desk, the visits waiting and those attended, each row painted in
// the colours of its queue state, with the live counters beside them.
#include "attendance/visitas.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;
class QTableWidget;

class ListasAtend : public QWidget {
    Q_OBJECT
public:
    // `fila`: the earlier desks' one queue (grid_cons) of every state, without the attended list, the
    // counters and the age column, selected rows in the highlight colour.
    explicit ListasAtend(QWidget* parent, bool fila = false);

    // Reads a list again from its statement; a failure shows its message and leaves the list empty.
    void abre(visita::Lista lista, const visita::Consulta& c);
    // Reads a list again and selects again the visits that were selected; the last one becomes current.
    void reabremantendo(visita::Lista lista, const visita::Consulta& c);
    void contadores();

    QVariantMap linha(visita::Lista lista, int linha) const;
    // The row data of the current row of a list (empty when there is none).
    QVariantMap atual(visita::Lista lista) const;
    int quantas(visita::Lista lista) const;
    visita::CoresLinha coresde(const QTableWidget* grade, int linha) const;
    bool fila() const { return m_fila; }

signals:
    // A click on a row of a list; -1 for a click on an empty list.
    void clique(visita::Lista lista, int linha);
    void duplo(visita::Lista lista);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QTableWidget* grade(visita::Lista lista) const;
    QList<QVariantMap>& linhas(visita::Lista lista);
    const QList<QVariantMap>& linhas(visita::Lista lista) const;

    bool m_fila = false;
    QTableWidget* pesq_cons;   // waiting list
    QTableWidget* pesq_atend;  // attended list
    QLabel* lb_aguardando;
    QLabel* lb_atendidos;
    QLabel* lb_total;
    QList<QVariantMap> m_espera;
    QList<QVariantMap> m_atendidos;
    // Each list's statement, prepared once and run again on each refresh.
    visita::Leitor m_leitorespera;
    visita::Leitor m_leitoratendidos;
};

// Runs a step of a desk's handler; a database or conversion failure shows its message over `janela`
// and gives false.
bool executaprotegido(QWidget* janela, const std::function<void()>& passo);

// A grid of a desk: whole rows, several selectable, columns sized from their titles.
QTableWidget* gradeatend(QWidget* pai, const QString& nome, const QStringList& titulos);
