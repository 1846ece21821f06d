#include "foundation/regras/planilha.h"

#include "platform/db/query.h"

namespace planilha {

QString coluna(const QString& modo)
{
    if (modo == QLatin1String("CONS"))
        return QStringLiteral("dc_consultorio");
    if (modo == QLatin1String("PART"))
        return QStringLiteral("dc_particular");
    return QString();
}

bool podegravar(const QString& usadm) { return usadm == QLatin1String("S"); }

QByteArray le(const QSqlDatabase& db, const QString& modo)
{
    const QString c = coluna(modo);
    if (c.isEmpty())
        return QByteArray();
    db::Query q(db, QStringLiteral("select * from cdplanilha"));
    if (!q.first())
        return QByteArray();
    return q.value(c).toByteArray();
}

void grava(const QSqlDatabase& db, const QString& modo, const QByteArray& rtf)
{
    const QString c = coluna(modo);
    if (c.isEmpty())
        throw db::DbError(QStringLiteral("no sheet for the word ") + modo);
    db::Transaction t(db);
    // One row holds both sheets, so the statement needs no condition.
    if (db::execute(db, QStringLiteral("update cdplanilha set %1 = :c1").arg(c), {{QStringLiteral("c1"), rtf}}) == 0)
        db::execute(db, QStringLiteral("insert into cdplanilha (%1) values (:c1)").arg(c),
                    {{QStringLiteral("c1"), rtf}});
    t.commit();
}

}  // namespace planilha
