/*
 * Reads and writes users' support tickets: a user's own tickets with their kind and user joined
 * in, the list of kinds, a user's sector, the check of a typed ticket and its storing. A caller
 * checks with falta before grava, and passes grava the sector read by setorusuario, so a changed
 * sector moves the user within the same transaction as the ticket.
 */
#include "foundation/regras/chamados.h"

#include "platform/db/query.h"

namespace chamados {

QList<QVariantMap> lista(const QSqlDatabase& db, const QString& usuario, bool soabertos)
{
    // The three tables are joined in the where clause, so a ticket whose kind or user has no row
    // is not listed.
    QString sql = QStringLiteral(
        "select * from cdchamadotec,cdchamadotipo,cadusu where ct_usuario = us_codigo and "
        "ct_tipo = tp_registro and ct_usuario = :aa ");
    if (soabertos)
        sql += QStringLiteral(" and ct_status = 'P' ");
    sql += QStringLiteral(" order by ct_dtcad desc");
    return db::rows(db, sql, {{QStringLiteral("aa"), usuario}});
}

QString falta(const Chamado& c)
{
    // The checks run in this order and only the first missing datum is reported.
    if (c.titulo.isEmpty())
        return QStringLiteral("Informe o título");
    if (c.descricao.isEmpty())
        return QStringLiteral("Informe a descrição");
    if (c.tipo == 0)
        return QStringLiteral("Informe o tipo do problema");
    if (c.setor.isEmpty())
        return QStringLiteral("Informe o setor");
    return QString();
}

// The sector update runs only after the insert succeeded; a throw from either statement leaves
// commit unreached.
void grava(const QSqlDatabase& db, const Chamado& c, const QString& setorusuario)
{
    db::Transaction t(db);
    db::execute(db,
                QStringLiteral("insert into cdchamadotec (ct_usuario,ct_tipo,ct_titulo,ct_prioridade,ct_desc,ct_setor) "
                               " values (:c1,:c2,:c3,:c4,:c5,:c6) "),
                {{QStringLiteral("c1"), c.usuario},
                 {QStringLiteral("c2"), c.tipo},
                 {QStringLiteral("c3"), c.titulo},
                 {QStringLiteral("c4"), c.prioridade},
                 {QStringLiteral("c5"), c.descricao},
                 {QStringLiteral("c6"), c.setor}});
    if (c.setor != setorusuario)
        db::execute(db, QStringLiteral("update cadusu set us_setor = :st where us_codigo = :sss"),
                    {{QStringLiteral("st"), c.setor}, {QStringLiteral("sss"), c.usuario}});
    t.commit();
}

QList<QVariantMap> tipos(const QSqlDatabase& db)
{
    return db::rows(db, QStringLiteral("select * from cdchamadotipo order by tp_nome"));
}

QString setorusuario(const QSqlDatabase& db, const QString& usuario)
{
    return db::scalar(db, QStringLiteral("select us_setor from cadusu where us_codigo = :aa "),
                      {{QStringLiteral("aa"), usuario}})
        .toString();
}

}  // namespace chamados
