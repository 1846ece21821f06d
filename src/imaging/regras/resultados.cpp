/*
 * Queries of the main database behind the written-results window. Each one binds the requisition,
 * and the exam where there is one, as a named value through the db helpers. The lists return rows
 * as maps keyed by column name, and itensexames fills ItemExame structs in batches. ultrassom and
 * temultrassom read the ultrasound table, and marcaimpresso is the only write.
 */
#include "imaging/regras/resultados.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace resultados {

// All joins are inner, so an exam whose patient, insurer, physician or exam row is missing drops
// out. The requisition is bound exactly as given, with no zero-filling here.
QList<QVariantMap> examesrequisicao(const QString& requisicao)
{
    return db::rows(
        DM().bdqhm(),
        QStringLiteral(
            "select q.rq_codigo, q.rq_mat, q.rq_data, q.rq_hora, q.rq_medpac, p.pc_nome, p.pc_dtnas, p.pc_sexo, "
            "c.cv_codigo, c.cv_nome, r.rp_nome, m.mex_exame, x.ex_codigo, x.ex_nome, x.ex_matcoleta, "
            "x.ex_metodo, x.ex_labtexto, x.ex_saltapagina from cdrequisicao q join cdpac p on q.rq_mat = "
            "p.pc_mat join cdconv c on q.rq_conv = c.cv_codigo join cdresp r on q.rq_medico = r.rp_codigo "
            "join cdmvmex m on q.rq_codigo = m.mex_requisicao join cdexame x on m.mex_exame = x.ex_codigo "
            "where x.ex_labtexto is not null and q.rq_codigo = :requisicao order by m.mex_exame"),
        {{QStringLiteral("requisicao"), requisicao}});
}

// The join on cditemexame hides any result whose item is not listed for its exam.
QList<QVariantMap> laudosrequisicao(const QString& requisicao)
{
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select l.ld_exame, x.ex_nome, l.ld_itemexame, r.rp_nome, l.ld_data, l.ld_hora, "
                                   "l.ld_usuario from cdlaudos l join cdexame x on l.ld_exame = x.ex_codigo join "
                                   "cditemexame i on l.ld_exame = i.itex_exame and l.ld_itemexame = i.itex_item join "
                                   "cdresp r on l.ld_medico = r.rp_codigo where l.ld_requisicao = :requisicao order by "
                                   "l.ld_exame, l.ld_itemexame"),
                    {{QStringLiteral("requisicao"), requisicao}});
}

bool temultrassom(const QString& requisicao)
{
    // Any count above zero is true, whatever the number of rows.
    return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdultra where us_requisicao = :requisicao"),
                      {{QStringLiteral("requisicao"), requisicao}})
               .toInt() > 0;
}

void marcaimpresso(const QString& requisicao, const QString& exame)
{
    // The update is committed only after it succeeds. If execute throws, the commit is never
    // reached. An exam with no matching row marks nothing and raises no error.
    db::Transaction t(DM().bdqhm());
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdmvmex set mex_impresso = 'S' where mex_requisicao = :req and "
                               "mex_exame = :exame"),
                {{QStringLiteral("req"), requisicao}, {QStringLiteral("exame"), exame}});
    t.commit();
}

QList<QVariantMap> resultadositens(const QString& requisicao)
{
    // Unlike laudosrequisicao, there is no order by, so rows come in whatever order the database
    // returns them.
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select l.ld_exame, l.ld_itemexame, r.rp_codigo, l.ld_resultado, l.ld_texto, "
                                   "r.rp_carimbo from cdlaudos l join cdexame x on l.ld_exame = x.ex_codigo join "
                                   "cditemexame i on l.ld_exame = i.itex_exame and l.ld_itemexame = i.itex_item join "
                                   "cdresp r on l.ld_medico = r.rp_codigo where l.ld_requisicao = :requisicao"),
                    {{QStringLiteral("requisicao"), requisicao}});
}

QHash<QString, QList<ItemExame>> itensexames(const QStringList& exames)
{
    QHash<QString, QList<ItemExame>> itens;
    // Exams are read in batches of 100 placeholders. For example, 250 exams give three statements,
    // binding :e0 to :e99, :e0 to :e99, then :e0 to :e49. An empty list runs no statement and
    // returns an empty hash.
    constexpr qsizetype kPorLeitura = 100;
    for (qsizetype inicio = 0; inicio < exames.size(); inicio += kPorLeitura) {
        const qsizetype n = qMin(kPorLeitura, exames.size() - inicio);
        QStringList marcas;
        for (qsizetype k = 0; k < n; ++k)
            marcas << QStringLiteral(":e%1").arg(k);
        // Only generated placeholder names enter the text; every exam code is bound.
        db::Query q(DM().bdqhm(),
                    QStringLiteral("select itex_exame, itex_item, itex_tiporesultado, itex_nome, itex_saltos, "
                                   "itex_tamanho, itex_unidade, itex_valnormali, itex_valnormalf, itex_textoref "
                                   "from cditemexame where itex_exame in (") +
                        marcas.join(QLatin1Char(',')) + QStringLiteral(") order by itex_exame,itex_item"));
        for (qsizetype k = 0; k < n; ++k)
            q.bind(marcas.at(k), exames.at(inicio + k));
        q.exec();
        while (q.next()) {
            ItemExame it;
            it.item = q.value(1).toString();
            it.tipo = q.value(2).toString().trimmed();
            it.nome = q.value(3).toString();
            it.saltos = q.value(4).toString();
            it.tamanho = q.value(5).toString();
            it.unidade = q.value(6).toString();
            it.valnormali = q.value(7).toDouble();
            it.valnormalf = q.value(8).toDouble();
            it.textoref = q.value(9).toString();
            // Items are grouped by itex_exame. The order by keeps each exam's items in item order.
            // An exam with no items gets no key at all.
            itens[q.value(0).toString()] << it;
        }
    }
    return itens;
}

std::optional<QVariantMap> ultrassom(const QString& requisicao, const QString& exame)
{
    const QList<QVariantMap> l =
        db::rows(DM().bdqhm(),
                 QStringLiteral("select u.us_resultado, r.rp_carimbo from cdultra u join cdresp r on u.us_medico = "
                                "r.rp_codigo join cdexame x on u.us_exame = x.ex_codigo where u.us_requisicao = "
                                ":requisicao and u.us_exame = :exame"),
                 {{QStringLiteral("requisicao"), requisicao}, {QStringLiteral("exame"), exame}});
    // No row gives nullopt. With several rows, only the first is kept.
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

}  // namespace resultados
