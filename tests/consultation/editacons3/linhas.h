/*
 * Thin helpers over the database that DM().bdqhm() returns. executa runs a statement with named
 * parameters, and linha returns the first row of a query whose one parameter is bound as :k.
 * visita, paciente and conta use linha to fetch one row by key from cdhistp, cdpac and cdcontapc.
 */
#pragma once
// Reading back what the evolution editor's tests stored, and changing the demo data under them.
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <QVariantMap>
#include <initializer_list>
#include <utility>

namespace evolucao_teste {

inline void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqhm(), sql, p);
}

// The query must name its key :k, because that is the only parameter bound here.
inline QVariantMap linha(const QString& sql, const QVariant& chave)
{
    return testing_support::firstRow(DM().bdqhm(), sql, {{QStringLiteral("k"), chave}});
}

inline QVariantMap visita(int registro)
{
    return linha(QStringLiteral("select * from cdhistp where hp_registro = :k"), registro);
}

inline QVariantMap paciente(const QString& mat)
{
    return linha(QStringLiteral("select * from cdpac where pc_mat = :k"), mat);
}

inline QVariantMap conta(const QString& codigo)
{
    return linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :k"), codigo);
}

}  // namespace evolucao_teste
