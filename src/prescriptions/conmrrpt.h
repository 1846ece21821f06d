#pragma once
// The list of the medication registry on Letter paper: header on every page, the title on the first,
// the column header, one line per medication, in alphabetical or numerical order.
#include "platform/print/report.h"

#include <QList>
#include <QStringList>

class Tfrmconmedrecrpt {
public:
    explicit Tfrmconmedrecrpt(bool numerica);
    // Reads the medications. Throws db::DbError.
    void abre();
    void fecha() { m_linhas.clear(); }
    int linhas() const { return int(m_linhas.size()); }
    print::Report& relatorio() { return m_relatorio; }

private:
    void cabecalho(print::Canvas& c);
    void corpo(print::Canvas& c);

    bool m_numerica;
    QList<QStringList> m_linhas;  // code, name, history
    print::Report m_relatorio;
};
