/*
 * Holds the queries behind the video-report agenda, each run against the database returned by
 * DM().bdqhm(). exames turns each requested exam kind into its own named parameter, so the kinds
 * are bound values and never pasted into the SQL text.
 */
#include "frontdesk/regras/laudoagenda.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace laudoagenda {

QList<QVariantMap> exames(const QDate& dia, const QStringList& tipos)
{
    // The inner joins drop any exam line whose exam, insurer, patient or professional has no row.
    QString sql = QStringLiteral(
        "select mex_exame, mex_requisicao, mex_data, mex_mat, mex_hora, pc_nome, ex_labtexto, rp_nome, cv_nome, "
        "mex_usuario, mex_medicolaudo, ex_nome from cdmvmex join cdexame on ex_codigo = mex_exame "
        "join cdconv on cv_codigo = mex_conv join cdpac on pc_mat = mex_mat "
        "join cdresp on rp_codigo = mex_medico "
        "where mex_requisicao is not null and mex_data = :data");
    // Each kind gets one placeholder, so {"V", "T"} gives ":tipo0, :tipo1". An empty list adds no
    // kind filter.
    QStringList marcas;
    for (int i = 0; i < tipos.size(); ++i)
        marcas << QStringLiteral(":tipo%1").arg(i);
    if (!marcas.isEmpty())
        sql += QStringLiteral(" and ex_labtexto in (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    sql += QStringLiteral(" order by mex_requisicao");
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("data"), dia);
    for (int i = 0; i < tipos.size(); ++i)
        q.bind(marcas.at(i).mid(1), tipos.at(i));
    return q.rows();
}

QList<QVariantMap> profissionais()
{
    db::Query q(DM().bdqhm(),
                QStringLiteral("select rp_codigo, rp_nome, rp_crm, rp_cpf, rp_fone from cdresp order by rp_nome"));
    return q.rows();
}

bool temlaudo(const QString& req, const QString& exame)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select img_requisicao from cdimagemvideo where img_requisicao = :rq "
                                             "and img_exame = :ex"));
    q.bind(QStringLiteral("rq"), req);
    q.bind(QStringLiteral("ex"), exame);
    // first() is true when at least one row matches, so duplicate report rows still read as true.
    return q.first();
}

}  // namespace laudoagenda
