/*
 * Lists a patient's visits from cdhistpbrisa with one query that joins the physician and insurer
 * names and can be narrowed to one physician. Each row maps to a Visitabrisa: the section columns
 * are read in kSecoesvisita order, the occupational-health columns through leasovisita.
 */
#include "consultation/regras/editaconsultadunar.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

QList<Visitabrisa> visitasbrisa(const QString& mat, bool restrito, const QString& resp)
{
    QList<Visitabrisa> out;
    // A blank or spaces-only number returns before any query is run; otherwise the trimmed number
    // is bound.
    if (mat.trimmed().isEmpty())
        return out;
    // Inner joins: a visit whose physician or insurer left the registries is not listed.
    QString sql = QStringLiteral(
        "select h.hp_data, h.hp_hora, h.hp_cr, h.hp_descricao, h.hp_cqp, h.hp_chd, h.hp_cexl, h.hp_cexg, "
        "h.hp_cantfam, h.hp_cantpes, h.hp_cexc, h.hp_cdt, h.hp_receita, h.hp_asotipo, h.hp_asor1, h.hp_asor2, "
        "h.hp_asor3, h.hp_asodt1, h.hp_asodt2, h.hp_asodt3, h.hp_asodt4, h.hp_asodt5, h.hp_asopd1, h.hp_asopd2, "
        "h.hp_asopd3, h.hp_asopd4, h.hp_asopd5, h.hp_asocl, r.rp_nome, c.cv_nome from cdhistpbrisa h "
        "join cdresp r on r.rp_codigo = h.hp_medico join cdconv c on c.cv_codigo = h.hp_conv "
        "where h.hp_mat = :mat");
    // The physician filter is added to the text and bound under the same test, so the placeholder
    // is never left unbound.
    if (restrito)
        sql += QStringLiteral(" and h.hp_medico = :resp");
    sql += QStringLiteral(" order by h.hp_data desc, h.hp_hora desc");
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("mat"), mat.trimmed());
    if (restrito)
        q.bind(QStringLiteral("resp"), resp);
    q.exec();
    while (q.next()) {
        Visitabrisa v;
        v.hp_data = q.date(QStringLiteral("hp_data"));
        v.hp_hora = q.str(QStringLiteral("hp_hora"));
        v.hp_cr = q.str(QStringLiteral("hp_cr"));
        v.hp_descricao = q.str(QStringLiteral("hp_descricao"));
        v.rp_nome = q.str(QStringLiteral("rp_nome"));
        v.cv_nome = q.str(QStringLiteral("cv_nome"));
        for (const char* c : kSecoesvisita)
            v.secoes << q.str(QString::fromLatin1(c));
        v.hp_receita = q.str(QStringLiteral("hp_receita"));
        // leasovisita reads this same row, so every hp_aso column it asks for must stay in the
        // select list.
        v.aso = leasovisita(q);
        out << v;
    }
    return out;
}
