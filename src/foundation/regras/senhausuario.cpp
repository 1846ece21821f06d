#include "foundation/regras/senhausuario.h"

#include "platform/db/query.h"

namespace senhausuario {

std::optional<QVariantMap> le(const QSqlDatabase& db, const QString& codigo)
{
    const QList<QVariantMap> r = db::rows(db, QStringLiteral("select * from cadusu where us_codigo =  :codigo"),
                                          {{QStringLiteral("codigo"), codigo}});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

bool grava(const QSqlDatabase& db, const QString& codigo, const QString& atual, const QString& nova)
{
    if (nova.isEmpty())
        return false;
    db::Transaction t(db);
    const int n = db::execute(
        db, QStringLiteral("update cadusu set us_senha = :senha where us_codigo = :codigo and coalesce(us_senha, '') = :atual"),
        {{QStringLiteral("senha"), nova}, {QStringLiteral("codigo"), codigo}, {QStringLiteral("atual"), atual}});
    t.commit();
    return n > 0;
}

}  // namespace senhausuario
