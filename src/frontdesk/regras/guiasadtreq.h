#pragma once
// What the SP/SADT guide of an exam requisition prints: the requisition with its patient, insurer and
// requesting professional, and its exam lines with their procedure codes in the insurer's reference
// table. A guide page holds five lines; a requisition of more lines prints more pages, each with the
// totals of its own lines, so every line billed is listed on some page.
#include "platform/text/decimal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace guiasadtreq {

inline constexpr int kLinhasPorPagina = 5;

struct LinhaGuia {
    QString tabela;     // the insurer's TISS exam table (`cv_tissexm`)
    QString codigo;     // `tbrfpc_classif` of the exam in the insurer's exam price table; empty without a row
    QString descricao;  // `ex_nome`
    QString via, tecnica;
    text::Decimal qtde, valor;
    // What the line prints: the unit value in cents, and the quantity times that printed value, so that
    // the figures on the paper multiply and add up as printed.
    text::Decimal unitario() const { return valor.rounded(2); }
    text::Decimal total() const { return (qtde * unitario()).rounded(2); }
};

struct Guia {
    QVariantMap requisicao;   // the requisition's, patient's, insurer's and professional's columns
    QList<LinhaGuia> linhas;  // in the order they were entered
};

// The guide of requisition `numero`; no lines when it has none. Throws db::DbError.
Guia leguia(const QSqlDatabase& bd, const QString& numero);

// Pages the lines take (one at least).
int paginas(const Guia& g);
// The lines of page `n` (0-based).
QList<LinhaGuia> linhasdapagina(const Guia& g, int n);
// Field 65 of a page: the sum of its lines' printed totals.
text::Decimal totalprocedimentos(const QList<LinhaGuia>& linhas);
// A quantity as the guide prints it: "1", "2", "1,5".
QString quantidade(const text::Decimal& q);

}  // namespace guiasadtreq
