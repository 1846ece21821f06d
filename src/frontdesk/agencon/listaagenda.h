#pragma once
// The booking desk's day list (DBGrid1), painted by queue state and kind, and the day's exams
// (DBGrid2) below it.
#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QTableWidget;

class ListaAgenda : public QWidget {
    Q_OBJECT
public:
    explicit ListaAgenda(QWidget* parent);

    // Reads the day list; the count of rows. Throws db::DbError.
    int abre(const QString& medico, const QDate& dia, const QString& prm09, const QDate& hoje);
    // The same, then the rows the user had selected are selected again in their order, the last one
    // becoming the current row.
    int reabremantendo(const QString& medico, const QDate& dia, const QString& prm09, const QDate& hoje);
    void abreexames(const QString& medico, const QDate& dia);
    // The exams grid shown below a list 300 pixels high.
    void mostraexames();

    int quantas() const { return m_linhas.size(); }
    QVariantMap linha(int i) const;
    // The row under the cursor; empty when there is none.
    QVariantMap atual() const;
    int linhaatual() const;
    void selecionalinha(int i);
    // The registers of the selected rows, in the order they were selected.
    QList<int> selecionados() const;
    int quantosexames() const { return m_exames.size(); }

signals:
    void duplo();

private:
    QTableWidget* DBGrid1;
    QTableWidget* DBGrid2;
    QList<QVariantMap> m_linhas;
    QList<QVariantMap> m_exames;
};
