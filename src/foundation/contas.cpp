#include "foundation/contas.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"

#include <stdexcept>

namespace {

QString data(const QDate& d) { return text::dateText(d); }

}  // namespace

void verificaremessa(const QString& remessa)
{
    Sessao& s = sessao();
    s.rettexto.clear();
    s.bloqueado.clear();
    bool ok = false;
    const int numero = remessa.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + remessa + "' is not a valid integer").toStdString());
    // A batch whose insurer has no row still locks its documents.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select rm_registro, rm_data, rm_dtinicio, rm_dtfinal, cv_nome, rm_usuario, "
                               "rm_dtfecham, rm_usuario_fecham, rm_op_pt, rm_op_cs, rm_op_rq, rm_op_ct, "
                               "rm_op_ex from cdremessa left join cdconv on cv_codigo = rm_conv "
                               "where rm_registro = :rm"));
    q.bind(QStringLiteral("rm"), numero);
    if (!q.first())
        return;
    const QDate fecham = q.date(QStringLiteral("RM_DTFECHAM"));
    const bool fechada = fecham.isValid() && fecham != text::kNoDate;
    const QString n = QString::number(numero);
    const QString linhafecham = QStringLiteral("Dt. Fechamento: ") + data(fecham) + QStringLiteral(" Por: ") +
                                q.str(QStringLiteral("RM_USUARIO_FECHAM"));
    QStringList l;
    l << QStringLiteral(">>>>   PERTENCE A REMESSA   <<<<<<");
    if (fechada)
        l << QStringLiteral("Remessa: ") + n + QStringLiteral("     gerado em Data: ") +
                 data(q.date(QStringLiteral("RM_DATA")));
    else
        l << QStringLiteral("Remessa: ") + n + QStringLiteral(" Data: ") + data(q.date(QStringLiteral("RM_DATA")));
    l << QStringLiteral("Período: ") + data(q.date(QStringLiteral("RM_DTINICIO"))) + QStringLiteral(" a ") +
             data(q.date(QStringLiteral("RM_DTFINAL")));
    l << QStringLiteral("Convênio: ") + q.str(QStringLiteral("CV_NOME"));
    l << (fechada ? QStringLiteral("usuário que gerou: ") : QStringLiteral("usuário: ")) +
             q.str(QStringLiteral("RM_USUARIO"));
    l << (fechada ? linhafecham : QStringLiteral("Dt. Fechamento: NÃO FECHADO"));
    l << QStringLiteral("Conteúdo da remessa ");
    l << QStringLiteral("Prontuário.: ") + q.str(QStringLiteral("RM_OP_PT"));
    l << QStringLiteral("Consutas...: ") + q.str(QStringLiteral("RM_OP_CS"));
    l << (fechada ? QStringLiteral("Requisiçõe: ") : QStringLiteral("Requisição: ")) +
             q.str(QStringLiteral("RM_OP_RQ"));
    l << QStringLiteral("Ct.Ambulat.: ") + q.str(QStringLiteral("RM_OP_CT"));
    l << QStringLiteral("Ex.eletivos: ") + q.str(QStringLiteral("RM_OP_EX"));
    q.close();
    QString texto;
    for (const QString& linha : l)
        texto += linha + QLatin1Char('\n');
    ui::mensagem(texto);
    if (fechada) {
        s.rettexto = linhafecham;
        s.bloqueado = QStringLiteral("S");
    }
}

bool faltadadostiss(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                    const QString&, const QString&, const QString&)
{
    return false;
}

double saldoestoque(const QString& item, const QString& ccusto)
{
    Sessao& s = sessao();
    db::Query q(DM().bdqrvalmx(), QStringLiteral("select sld_salatu, sld_vlpm, sld_vlpv, sld_vlpc from cdsaldo "
                                                 "where sld_codigo = :cd and sld_ccusto = :cc"));
    q.bind(QStringLiteral("cd"), item);
    q.bind(QStringLiteral("cc"), ccusto);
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
