/*
 * Two statements on the database given by DM().bdqhm(): one stores a user's theme in cadusu, the
 * other asks whether any pre-consultation exists for a physician.
 */
#include "foundation/regras/usuarios.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace usuarios {

void gravatema(const QString& us_codigo, const QString& tema)
{
    // The count of changed rows is not looked at, so an unknown code passes silently.
    db::execute(DM().bdqhm(), QStringLiteral("update cadusu set us_tema = :ss where us_codigo = :aa"),
                {{QStringLiteral("ss"), tema}, {QStringLiteral("aa"), us_codigo}});
}

bool tempreconsulta(const QString& medico)
{
    // Because of the joins, a note counts only when its patient, physician and writing user all
    // have rows; only whether a first row exists is used.
    db::Query pre(DM().bdqhm(),
                  QStringLiteral("select pre_mat,pre_data,pc_nome,pre_medico,pre_usuario,pre_texto,us_nome "
                                 "from cdpreconsulta,cdpac,cdresp,cadusu "
                                 " where pre_mat = pc_mat and pre_medico = rp_codigo and pre_usuario = us_codigo "
                                 "and pre_medico = :md"));
    pre.bind(QStringLiteral("md"), medico);
    return pre.first();
}

}  // namespace usuarios
