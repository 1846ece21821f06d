/*
 * Runs the read queries that fill the guide windows, each on DM().bdqhm() through db::rows. The
 * two visit readers take the first row of their join with QList::value(0). An unmatched registro
 * therefore gives an empty column-name map rather than an error. nometuss reports whether a TUSS
 * code is known and can also hand back its name.
 */
#include "guides/regras/leituras.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace guias {

QVariantMap visitaguiaconsulta(int registro)
{
    // Physician, insurer and patient are inner joins. A visit missing any of those rows comes back
    // empty, exactly as a visit that does not exist.
    return db::rows(DM().bdqhm(),
                    QStringLiteral(
                        "select cv_ans, mex_data, pc_nome, mex_matconv, mex_plconv, mex_validcart, pc_cns, cv_nome, "
                        "cv_cnpj, rp_nome, rp_conselho, rp_crm, rp_uf, rp_cbos, mex_tiss_tpdoenca, "
                        "mex_tiss_tempodoenca, mex_tiss_indacidente, mex_diagcid, cv_tissconsulta, mex_tissreg, "
                        "mex_tiss_tempodoencaunid, mex_tiss_tpconsulta, mex_cns, mex_tiss_tpsaida, cv_tabexm, "
                        "cv_tabtiss, mex_exame from cdmvmex join cdresp on rp_codigo = mex_medico "
                        "join cdconv on cv_codigo = mex_conv join cdpac on pc_mat = mex_mat "
                        "where mex_registro = :consulta"),
                    {{QStringLiteral("consulta"), registro}})
        .value(0);
}

QVariantMap visitaguiasadt(int registro)
{
    // The patient is an inner join, but the physician and insurer are left joins, so their columns
    // come back null instead of dropping the visit.
    return db::rows(DM().bdqhm(),
                    QStringLiteral(
                        "select cv_nome, cv_ans, pc_validconv, pc_nome, pc_cns, pc_matconv, pc_plconv, mex_medico "
                        "from cdmvmex join cdpac on mex_mat = pc_mat "
                        "left join cdresp on mex_medico = rp_codigo "
                        "left join cdconv on mex_conv = cv_codigo where mex_registro = :reg"),
                    {{QStringLiteral("reg"), registro}})
        .value(0);
}

bool nometuss(const QString& codigo, QString* nome)
{
    const QList<QVariantMap> l =
        db::rows(DM().bdqhm(), QStringLiteral("select cd_nome from cdassociacaotabela where cd_tuss = :pesquisa"),
                 {{QStringLiteral("pesquisa"), codigo}});
    // nome may be null when only the code's existence matters. When several rows match, the first
    // row's cd_nome is used.
    if (l.isEmpty())
        return false;
    if (nome)
        *nome = l.first().value(QStringLiteral("cd_nome")).toString();
    return true;
}

}  // namespace guias
