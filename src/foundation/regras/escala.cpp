#include "foundation/regras/escala.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

namespace escala {

bool podegravar(const QString& usadm) { return usadm != QLatin1String("N"); }

namespace {

// The stored scale of the first parameter row, as a save compares it; null when there is no row.
db::ComoLida escalalida(const QSqlDatabase& db)
{
    db::Query q(db, QStringLiteral("select first 1 prm_escala from cadprm"));
    const QVariant v = q.first() ? q.value(QStringLiteral("prm_escala")) : QVariant();
    return db::ComoLida({QStringLiteral("prm_escala")}, {{QStringLiteral("prm_escala"), v}});
}

}  // namespace

QString le(const QSqlDatabase& db, db::ComoLida* lida)
{
    db::Query q(db, QStringLiteral("select prm_escala,prm_escala_consultorio from cadprm"));
    if (!q.first())
        return QString();
    if (lida)
        *lida = db::ComoLida({QStringLiteral("prm_escala")},
                             {{QStringLiteral("prm_escala"), q.value(QStringLiteral("prm_escala"))}});
    return q.str(QStringLiteral("prm_escala"));
}

db::ComoLida grava(const QString& texto, const db::ComoLida& lida)
{
    if (lida.vazia())
        throw db::DbError(QStringLiteral("cadprm: the scale was not read"));
    // The audit row goes through the data module's connection: the same transaction.
    const QSqlDatabase db = DM().bdqhm();
    db::Transaction tr(db);
    // Only over the scale as it was read: another administrator's save meanwhile is kept.
    db::Query q(db, QStringLiteral("update cadprm set prm_escala = :tx where 1 = 1") + lida.condicao());
    q.bind(QStringLiteral("tx"), texto);
    lida.liga(q);
    db::gravacomolida(q, MSG_ESCALA_ALTERADA, db::ALGUMA_LINHA);
    gravaauditoria(QStringLiteral("ALT ESCALA HOSP"), QStringLiteral("Usuario alterou a escala de plantoes"));
    const db::ComoLida escrita = escalalida(db);
    tr.commit();
    return escrita;
}

}  // namespace escala
