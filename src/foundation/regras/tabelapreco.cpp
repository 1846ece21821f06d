/*
 * Reads cdtabrefpc by table and exam. abretabelapreco trims both keys and turns the first matching
 * row into a PrecoTabela. classificacaotabela returns only the trimmed classification and binds
 * its keys untrimmed.
 */
#include "foundation/regras/tabelapreco.h"

#include "platform/db/query.h"

PrecoTabela abretabelapreco(const QSqlDatabase& bd, const QString& tabela, const QString& exame)
{
    PrecoTabela r;
    // Blank keys return the default result (0, not a percentage) without querying at all.
    if (tabela.trimmed().isEmpty() || exame.trimmed().isEmpty())
        return r;
    db::Query q(bd, QStringLiteral("select tbrfpc_valor, tbrfpc_classif from cdtabrefpc "
                                   "where tbrfpc_tabela = :tb and tbrfpc_exame = :ex"));
    q.bind(QStringLiteral("tb"), tabela.trimmed()).bind(QStringLiteral("ex"), exame.trimmed());
    if (!q.first())
        return r;
    r.valor = text::Decimal::fromVariant(q.value(QStringLiteral("tbrfpc_valor")));
    // Case and surrounding spaces are ignored, so " perc " counts as a percentage; any other
    // classification, the empty one included, does not.
    r.percentual = q.str(QStringLiteral("tbrfpc_classif")).trimmed().toUpper() == QLatin1String("PERC");
    return r;
}

QString classificacaotabela(const QSqlDatabase& bd, const QString& tabela, const QString& exame)
{
    return db::scalar(bd,
                      QStringLiteral("select tbrfpc_classif from cdtabrefpc where tbrfpc_tabela = :tb and "
                                     "tbrfpc_exame = :ex"),
                      {{QStringLiteral("tb"), tabela}, {QStringLiteral("ex"), exame}})
        .toString()
        .trimmed();
}
