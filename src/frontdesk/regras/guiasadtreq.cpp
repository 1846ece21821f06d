/*
 * Reads an exam requisition's guide and splits it into printed pages. One joined query brings the
 * requisition header together with its exam lines, and each line gets its insurer-table code.
 * paginas and linhasdapagina then cut `linhas` into pages of kLinhasPorPagina lines.
 * totalprocedimentos sums one page's lines from their rounded printed figures, so each page's
 * field 65 matches the values printed above it.
 */
#include "frontdesk/regras/guiasadtreq.h"

#include "foundation/regras/tabelapreco.h"
#include "platform/db/query.h"

using text::Decimal;

namespace guiasadtreq {

Guia leguia(const QSqlDatabase& bd, const QString& numero)
{
    // A line whose exam, insurer or professional has no row still prints and counts.
    const QList<QVariantMap> l = db::rows(
        bd,
        QStringLiteral(
            "select rq.*, mex_tiss_tecnica, mex_tiss_viacesso, mex_qtde, mex_valor, mex_exame, cv_ans, cv_nome, "
            "cv_tissexm, cv_tabexm, pc_nome, rp_nome, rp_cpf, rp_conselho, rp_crm, rp_uf, rp_cbos, ex_nome "
            "from cdrequisicao rq join cdmvmex on mex_requisicao = rq.rq_codigo "
            "left join cdpac on pc_mat = rq.rq_mat left join cdconv on cv_codigo = rq.rq_conv "
            "left join cdresp on rp_codigo = rq.rq_medico left join cdexame on ex_codigo = mex_exame "
            "where rq.rq_codigo = :consulta order by mex_registro"),
        {{QStringLiteral("consulta"), numero}});
    Guia g;
    // The inner join on cdmvmex drops a requisition with no exam lines, so an unknown requisition
    // and an empty one both return an empty Guia.
    if (l.isEmpty())
        return g;
    // The requisition, patient, insurer and professional columns repeat on every row, so the first
    // row serves as the header.
    g.requisicao = l.first();
    const QString tabela = g.requisicao.value(QStringLiteral("cv_tabexm")).toString().trimmed();
    // The cache is keyed by exam code, so an exam listed twice is looked up once. An insurer
    // without `cv_tabexm` gets empty codes and no lookup at all.
    QHash<QString, QString> classificacoes;
    for (const QVariantMap& m : l) {
        LinhaGuia x;
        const QString exame = m.value(QStringLiteral("mex_exame")).toString().trimmed();
        if (!classificacoes.contains(exame))
            classificacoes.insert(exame, tabela.isEmpty() ? QString() : classificacaotabela(bd, tabela, exame));
        x.tabela = m.value(QStringLiteral("cv_tissexm")).toString().trimmed();
        x.codigo = classificacoes.value(exame);
        x.descricao = m.value(QStringLiteral("ex_nome")).toString().trimmed();
        x.via = m.value(QStringLiteral("mex_tiss_viacesso")).toString().trimmed();
        x.tecnica = m.value(QStringLiteral("mex_tiss_tecnica")).toString().trimmed();
        x.qtde = Decimal::fromVariant(m.value(QStringLiteral("mex_qtde")));
        x.valor = Decimal::fromVariant(m.value(QStringLiteral("mex_valor")));
        g.linhas << x;
    }
    return g;
}

// This is ceiling division with a floor of one page: 0 lines gives 1 page, 5 lines give 1, and 6
// lines give 2.
int paginas(const Guia& g) { return qMax(1, int((g.linhas.size() + kLinhasPorPagina - 1) / kLinhasPorPagina)); }

QList<LinhaGuia> linhasdapagina(const Guia& g, int n) { return g.linhas.mid(n * kLinhasPorPagina, kLinhasPorPagina); }

Decimal totalprocedimentos(const QList<LinhaGuia>& linhas)
{
    Decimal t;
    for (const LinhaGuia& l : linhas)
        t += l.total();
    return t;
}

// The Decimal text uses a dot, and the guide prints a decimal comma, so 1.5 prints as "1,5".
QString quantidade(const Decimal& q) { return q.toString().replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace guiasadtreq
