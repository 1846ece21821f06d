/*
 * Builds the SQL and named parameters for the ambulatory account lookups. Two functions return the
 * statement with its bindings for the caller to run. The third runs its query at once on the
 * `DM().bdqhm()` connection and returns a single value.
 */
#include "accounts/regras/consultacontas.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace contasamb {

Consulta pacientesnome(const QString& inicio)
{
    // The match is on the start of the name, not anywhere inside it.
    return {QStringLiteral("select pc_mat, pc_nome, pc_ultcon, pc_ultint, pc_end, pc_cpf, pc_bairro, "
                           "pc_cidade, pc_fone from cdpac where pc_nome starting with :pesquisa "
                           "order by pc_nome"),
            {{QStringLiteral("pesquisa"), inicio}}};
}

Consulta contaspaciente(const QString& mat)
{
    return {QStringLiteral("select ctpc_cdatend, ctpc_data, ctpc_docto, ctpc_guia, ctpc_vlmedicacao, "
                           "ctpc_vltxsv, ctpc_dtpago, ctpc_vlpago, cv_nome, pd_nome "
                           "from cdcontapc, cdconv, cdproced where ctpc_conv = cv_codigo and "
                           "ctpc_proced = pd_codigo and ctpc_mat = :mat order by ctpc_data"),
            {{QStringLiteral("mat"), mat}}};
}

QString ultimaconta(const QString& mat)
{
    // `first 1` over the two descending keys keeps only the newest row. With no row, the scalar
    // converts to an empty string.
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select first 1 ctpc_cdatend from cdcontapc where ctpc_mat = :mat "
                                     "order by ctpc_data desc, ctpc_cdatend desc"),
                      {{QStringLiteral("mat"), mat}})
        .toString();
}

}  // namespace contasamb
