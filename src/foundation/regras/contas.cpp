/*
 * Single reads that windows make before changing a document: a remittance batch by number, a stock
 * balance that also leaves its unit prices in the session, and two functions with fixed answers.
 * saldoestoque and valoresexame write into the shared session object, so its fields hold the
 * values of the last call.
 */
#include "foundation/regras/contas.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

// A batch counts as closed only with a valid closing date that is not the system's empty date.
bool Remessa::fechada() const { return dtfecham.isValid() && dtfecham != text::kNoDate; }

std::optional<Remessa> leremessa(int numero)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral("select rm_registro, rm_data, rm_dtinicio, rm_dtfinal, cv_nome, rm_usuario, "
                               "rm_dtfecham, rm_usuario_fecham, rm_op_pt, rm_op_cs, rm_op_rq, rm_op_ct, "
                               "rm_op_ex from cdremessa left join cdconv on cv_codigo = rm_conv "
                               "where rm_registro = :rm"));
    q.bind(QStringLiteral("rm"), numero);
    // A number with no batch gives nothing; the left join still yields the row when its insurer is
    // missing.
    if (!q.first())
        return std::nullopt;
    Remessa r;
    r.data = q.date(QStringLiteral("RM_DATA"));
    r.dtinicio = q.date(QStringLiteral("RM_DTINICIO"));
    r.dtfinal = q.date(QStringLiteral("RM_DTFINAL"));
    r.dtfecham = q.date(QStringLiteral("RM_DTFECHAM"));
    r.convenio = q.str(QStringLiteral("CV_NOME"));
    r.usuario = q.str(QStringLiteral("RM_USUARIO"));
    r.usuariofecham = q.str(QStringLiteral("RM_USUARIO_FECHAM"));
    r.op_pt = q.str(QStringLiteral("RM_OP_PT"));
    r.op_cs = q.str(QStringLiteral("RM_OP_CS"));
    r.op_rq = q.str(QStringLiteral("RM_OP_RQ"));
    r.op_ct = q.str(QStringLiteral("RM_OP_CT"));
    r.op_ex = q.str(QStringLiteral("RM_OP_EX"));
    return r;
}

bool faltadadostiss(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                    const QString&, const QString&, const QString&)
{
    // Every argument is ignored and nothing is ever reported missing.
    return false;
}

double saldoestoque(const QString& item, const QString& ccusto)
{
    Sessao& s = sessao();
    db::Query q(DM().bdqrvalmx(), QStringLiteral("select sld_salatu, sld_vlpm, sld_vlpv, sld_vlpc from cdsaldo "
                                                 "where sld_codigo = :cd and sld_ccusto = :cc"));
    q.bind(QStringLiteral("cd"), item);
    q.bind(QStringLiteral("cc"), ccusto);
    // Without a balance row the three session prices are set to 0 as well, so an earlier item's
    // prices do not remain.
    const bool achou = q.first();
    s.sldvlpm = achou ? q.number(QStringLiteral("SLD_VLPM")) : 0;
    s.sldvlpv = achou ? q.number(QStringLiteral("SLD_VLPV")) : 0;
    s.sldvlpc = achou ? q.number(QStringLiteral("SLD_VLPC")) : 0;
    return achou ? q.number(QStringLiteral("SLD_SALATU")) : 0;
}

void valoresexame(const QString&, const QString&, const QString&, double)
{
    sessao().partemedica = 0;
    sessao().percmedica = 0;
}
