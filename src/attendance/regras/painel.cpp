/*
 * Writes the calling-panel column of visits on the main database: mostra puts a code on one visit
 * and blanks this workstation's previous one, and retira sends a visit back to a waiting state
 * with its column blanked, each in its own transaction.
 */
#include "attendance/regras/painel.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace painel {

namespace {

void senha(int registro, const QString& texto)
{
    db::execute(DM().bdqhm(), QStringLiteral("Update cdhistp set hp_senha = :sn where hp_registro = :reg"),
                {{QStringLiteral("sn"), texto}, {QStringLiteral("reg"), registro}});
}

}  // namespace

void mostra(int registro, const QString& texto, std::optional<int> anterior)
{
    db::Transaction t(DM().bdqhm());
    senha(registro, texto);
    // Skipped when the previous visit is this same one, so the code just written is not blanked
    // straight away.
    if (anterior && *anterior != registro)
        senha(*anterior, QStringLiteral(""));
    t.commit();
}

void retira(int registro, const QString& aguardando)
{
    db::Transaction t(DM().bdqhm());
    db::execute(DM().bdqhm(),
                QStringLiteral("Update cdhistp set hp_status_atend = :ssa, hp_senha = :sn "
                               "where hp_registro = :reg"),
                {{QStringLiteral("ssa"), aguardando},
                 {QStringLiteral("sn"), QStringLiteral("")},
                 {QStringLiteral("reg"), registro}});
    t.commit();
}

}  // namespace painel
