/*
 * Reads a patient's prescription and exam-request rows with the physician's name, newest first by
 * date then time, and builds the company's city line with its tax number labelled by its length.
 */
#include "frontdesk/regras/receitas.h"

#include "platform/db/query.h"

QList<QVariantMap> receitasdopaciente(const QSqlDatabase& bd, const QString& mat)
{
    return db::rows(bd,
                    QStringLiteral("select cdreceitaexame.*, rp_nome from cdreceitaexame, cdresp where "
                                   "rc_mat = :mat and rc_medico = rp_codigo order by rc_data desc, rc_hora desc"),
                    {{QStringLiteral("mat"), mat}});
}

QString linhacidadeempresa(const QString& cidade, const QString& cep, const QString& uf, const QString& fone,
                           const QString& cgc)
{
    QString linha = cidade + QLatin1Char(' ') + cep + QLatin1Char(' ') + uf + QLatin1Char(' ') + fone;
    // Eleven characters are labelled CPF and more than eleven CNPJ; a shorter or empty number adds
    // nothing, so the line ends at the phone.
    if (cgc.size() == 11)
        linha += QStringLiteral("    CPF ") + cgc;
    else if (cgc.size() > 11)
        linha += QStringLiteral("    CNPJ ") + cgc;
    return linha;
}
