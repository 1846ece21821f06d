#pragma once
// The booking desk's day list (DBGrid1), painted by queue state and kind, and the day's exams
// (DBGrid2) below it.
#include "platform/db/preparada.h"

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
    // becoming the current row. Only the rows whose values changed are written again.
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
    // Reads the day into `valores` by position; the columns are learnt on the first read.
    void le(const QString& medico, const QDate& dia, const QString& prm09, QList<QVariant>& valores);
    // Brings the grid from the rows shown to `valores`, writing only the rows that changed.
    void atualiza(QList<QVariant>&& valores, const QDate& hoje);
    // Writes the cells of row `r` of the grid that differ from row `r` of `valores`; an existing row
    // whose state or kind changed is repainted whole, its colours following them.
    QVariantMap escreve(int r, const QList<QVariant>& valores, const QDate& hoje, bool existia);
    // The rows of `registros` selected, the last one current, unless the grid is so already.
    void reseleciona(const QList<int>& registros);
    void esvazia();

    QTableWidget* DBGrid1;
    QTableWidget* DBGrid2;
    QList<QVariantMap> m_linhas;
    QList<QVariantMap> m_exames;
    db::Preparadas m_preparadas;  // the day's statement, prepared once
    QStringList m_colunas;        // the statement's columns, lower case
    QList<int> m_posicoes;        // each grid column's position among them (-1: the age)
    int m_posregistro = -1;
    int m_posnascimento = -1;
    QList<QVariant> m_valores;  // the rows shown, by position
    QDate m_hoje;               // the day their ages were reckoned on
};
