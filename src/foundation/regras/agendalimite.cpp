#include "foundation/regras/agendalimite.h"

#include "platform/db/query.h"

namespace agendalimite {

std::optional<int> le(const QSqlDatabase& db, const QString& medico, const QDate& data)
{
    const QVariant v =
        db::scalar(db,
                   QStringLiteral("select aglm_qtde from cdagendamedicolimite,cdresp where aglm_medico = "
                                  "rp_codigo and aglm_medico = :md and aglm_data = :dt"),
                   {{QStringLiteral("md"), medico}, {QStringLiteral("dt"), data}});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

void grava(const QSqlDatabase& db, const QString& medico, const QDate& data, int qtde, const QString& usuario)
{
    constexpr int kTentativas = 3;
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::Transaction t(db);
            const int n = db::execute(db,
                                      QStringLiteral("update cdagendamedicolimite set aglm_qtde = :c1 where "
                                                     "aglm_medico = :c2 and aglm_data = :c3 "),
                                      {{QStringLiteral("c1"), qtde},
                                       {QStringLiteral("c2"), medico},
                                       {QStringLiteral("c3"), data}});
            if (n == 0)
                db::execute(db,
                            QStringLiteral("insert into cdagendamedicolimite (aglm_medico,aglm_data,aglm_qtde,"
                                           "aglm_usuario) values (:c1,:c2,:c3,:c4)"),
                            {{QStringLiteral("c1"), medico},
                             {QStringLiteral("c2"), data},
                             {QStringLiteral("c3"), qtde},
                             {QStringLiteral("c4"), usuario}});
            t.commit();
            return;
        } catch (const db::DbError&) {
            // Another workstation inserted the pair meanwhile: its row is there now, update it.
            if (tentativa >= kTentativas)
                throw;
        }
    }
}

void exclui(const QSqlDatabase& db, const QString& medico, const QDate& data)
{
    db::Transaction t(db);
    db::execute(db, QStringLiteral("delete from cdagendamedicolimite where aglm_medico = :md and aglm_data = :dt"),
                {{QStringLiteral("md"), medico}, {QStringLiteral("dt"), data}});
    t.commit();
}

}  // namespace agendalimite
