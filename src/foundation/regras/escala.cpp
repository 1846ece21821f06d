#include "foundation/regras/escala.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

namespace escala {

bool podegravar(const QString& usadm) { return usadm == QLatin1String("S"); }

QString le(const QSqlDatabase& db)
{
    db::Query q(db, QStringLiteral("select prm_escala,prm_escala_consultorio from cadprm"));
    if (!q.first())
        return QString();
    QString t = q.str(QStringLiteral("prm_escala"));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

void grava(const QString& texto)
{
    // The audit row goes through the data module's connection: the same transaction.
    const QSqlDatabase db = DM().bdqhm();
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    db::Transaction tr(db);
    db::execute(db, QStringLiteral("update cadprm set prm_escala = :tx "), {{QStringLiteral("tx"), t}});
    gravaauditoria(QStringLiteral("ALT ESCALA HOSP"), QStringLiteral("Usuario alterou a escala de plantoes"));
    tr.commit();
}

}  // namespace escala
