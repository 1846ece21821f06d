#include "foundation/regras/planilha.h"

#include "foundation/regras/alterada.h"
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

namespace {

// The sheet's column of the first row as a save compares it; null when there is no row.
db::ComoLida planilhalida(const QSqlDatabase& db, const QString& c)
{
    db::Query q(db, QStringLiteral("select first 1 * from cdplanilha"));
    const QVariant v = q.first() ? q.value(c) : QVariant();
    return db::ComoLida({c}, {{c, v}});
}

}  // namespace

QByteArray le(const QSqlDatabase& db, const QString& modo, db::ComoLida* lida)
{
    const QString c = coluna(modo);
    if (c.isEmpty())
        return QByteArray();
    db::Query q(db, QStringLiteral("select * from cdplanilha"));
    const bool tem = q.first();
    if (lida)
        *lida = db::ComoLida({c}, {{c, tem ? q.value(c) : QVariant()}});
    return tem ? q.value(c).toByteArray() : QByteArray();
}

db::ComoLida grava(const QSqlDatabase& db, const QString& modo, const QByteArray& rtf, const db::ComoLida& lida)
{
    const QString c = coluna(modo);
    if (c.isEmpty())
        throw db::DbError(QStringLiteral("no sheet for the word ") + modo);
    if (lida.colunas() != QStringList{c})
        throw db::DbError(QStringLiteral("cdplanilha: the sheet was not read"));
    db::Transaction t(db);
    // One row holds both sheets: it is written only while this sheet is still as it was read.
    db::Query q(db, QStringLiteral("update cdplanilha set %1 = :c1 where 1 = 1").arg(c) + lida.condicao());
    q.bind(QStringLiteral("c1"), rtf);
    lida.liga(q);
    try {
        db::gravacomolida(q, MSG_PLANILHA_ALTERADA, db::ALGUMA_LINHA);
    } catch (const db::LinhaAlterada&) {
        // No row as read: the first sheet creates the row, unless another workstation did meanwhile.
        if (db::scalar(db, QStringLiteral("select count(*) from cdplanilha")).toInt() > 0)
            throw;
        db::execute(db, QStringLiteral("insert into cdplanilha (%1) values (:c1)").arg(c),
                    {{QStringLiteral("c1"), rtf}});
    }
    const db::ComoLida escrita = planilhalida(db, c);
    t.commit();
    return escrita;
}

}  // namespace planilha
