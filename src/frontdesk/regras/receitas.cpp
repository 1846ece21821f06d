#include "frontdesk/regras/receitas.h"

#include "platform/db/query.h"

QList<QVariantMap> receitasdopaciente(const QSqlDatabase& bd, const QString& mat, const QString& medico)
{
    QString sql = QStringLiteral("select cdreceitaexame.*, rp_nome from cdreceitaexame, cdresp where "
                                 "rc_mat = :mat and rc_medico = rp_codigo ");
    if (!medico.isEmpty())
        sql += QStringLiteral("and rc_medico = :medico ");
    sql += QStringLiteral("order by rc_data desc, rc_hora desc");
    db::Query q(bd, sql);
    q.bind(QStringLiteral("mat"), mat);
    if (!medico.isEmpty())
        q.bind(QStringLiteral("medico"), medico);
    return q.rows();
}

QString linhacidadeempresa(const QString& cidade, const QString& cep, const QString& uf, const QString& fone,
                           const QString& cgc)
{
    QString linha = cidade + QLatin1Char(' ') + cep + QLatin1Char(' ') + uf + QLatin1Char(' ') + fone;
    if (cgc.size() == 11)
        linha += QStringLiteral("    CPF ") + cgc;
    else if (cgc.size() > 11)
        linha += QStringLiteral("    CNPJ ") + cgc;
    return linha;
}
