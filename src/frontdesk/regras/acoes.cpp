#include "frontdesk/regras/acoes.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QDateTime>
#include <stdexcept>

namespace agenda {

LinhaAgenda linhade(const QVariantMap& v)
{
    LinhaAgenda l;
    if (v.isEmpty())
        return l;
    l.registro = v.value(QStringLiteral("hp_registro")).toInt();
    l.mat = v.value(QStringLiteral("hp_mat")).toString();
    l.cr = v.value(QStringLiteral("hp_cr")).toString();
    l.status = v.value(QStringLiteral("hp_status_atend")).toString();
    l.hora = v.value(QStringLiteral("hp_hora")).toString();
    l.medico = v.value(QStringLiteral("hp_medico")).toString();
    l.conv = v.value(QStringLiteral("hp_conv")).toString();
    l.usuario_agendou = v.value(QStringLiteral("hp_usuario_agendou")).toString();
    l.data = v.value(QStringLiteral("hp_data")).toDate();
    return l;
}

namespace {
bool semlinha(const LinhaAgenda& l) { return !l.data.isValid() || l.data == text::kNoDate; }
}  // namespace

std::optional<QString> verificaalternancia(const QString& ed_mat, const LinhaAgenda& l)
{
    if (ed_mat.trimmed().isEmpty())
        return QStringLiteral("Selecione a Consulta !");
    if (l.cr == QLatin1String("X"))
        return QStringLiteral("Consulta Cancelada !");
    if (l.cr == QLatin1String("A"))
        return QStringLiteral("Consulta Somente Agendada, Confirme a Consulta !");
    if (semlinha(l))
        return QStringLiteral("Selecione a Consulta !");
    return std::nullopt;
}

std::optional<QString> verificadesmarcacao(const QString& ed_mat, const LinhaAgenda& l)
{
    if (ed_mat.trimmed().isEmpty())
        return QStringLiteral("Selecione a Consulta !");
    if (l.cr == QLatin1String("X"))
        return QStringLiteral("Consulta Cancelada !");
    if (l.cr == QLatin1String("A"))
        return QStringLiteral("Consulta Agendada !");
    if (l.cr == QLatin1String("U"))
        return QStringLiteral("Consulta de Urgência !");
    if (semlinha(l))
        return QStringLiteral("Selecione a Consulta !");
    return std::nullopt;
}

QString proximoestado(const QString& status)
{
    return status == QLatin1String("3") ? QStringLiteral("2") : QStringLiteral("3");
}

void gravaestado(const QSqlDatabase& bd, int registro, const QString& status)
{
    db::Transaction t(bd);
    const int n = db::execute(bd,
                              QStringLiteral("update cdhistp set hp_senha = '', hp_status_atend = :status_atend "
                                             "where hp_registro = :registro"),
                              {{QStringLiteral("status_atend"), status}, {QStringLiteral("registro"), registro}});
    if (n != 1)
        throw db::DbError(QStringLiteral("the visit %1 no longer exists").arg(registro));
    t.commit();
}

std::optional<QString> verificaconversao(const QString& cr, const QString& mat)
{
    if (cr == QLatin1String("U"))
        return QStringLiteral("A consulta já é de urgência");
    if (mat.trimmed().isEmpty())
        return QStringLiteral("Selecione o paciente");
    return std::nullopt;
}

void convertenaurgencia(const QSqlDatabase& bd, Conversao& c)
{
    bool ok = false;
    const int registro = c.registro.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("no visit selected");
    db::Transaction t(bd);
    const QString conta = zerosesquerda(
        db::scalar(bd, QStringLiteral("select gen_id(contador_atendimento,1) from rdb$database")).toString(), 6);
    // The visit first: its kind is checked where it is changed, so a visit converted meanwhile makes
    // no second account.
    const int n = db::execute(bd,
                              QStringLiteral("update cdhistp set hp_cdatend = :cd,hp_cr = 'U',hp_descricao =  :cx "
                                             "where hp_registro = :rg and hp_cr <> 'U'"),
                              {{QStringLiteral("cd"), conta},
                               {QStringLiteral("cx"), QStringLiteral("Cd. atend: ") + conta},
                               {QStringLiteral("rg"), registro}});
    if (n != 1)
        throw db::DbError(QStringLiteral("the visit %1 is an urgency already or no longer exists").arg(registro));
    const QDateTime agora = db::scalar(bd, QStringLiteral("select current_timestamp from rdb$database")).toDateTime();
    db::execute(bd,
                QStringLiteral(
                    "insert into cdcontapc (ctpc_mat,ctpc_data,ctpc_conv,ctpc_guia,ctpc_plconv,ctpc_usuario,ctpc_proced,"
                    "ctpc_ccusto,ctpc_medico,ctpc_hora,ctpc_cdatend,ctpc_dtcad,ctpc_temlaudo,ctpc_matconv,ctpc_vltxsv,"
                    "ctpc_segurado,ctpc_dtvalidconv,ctpc_setor,ctpc_senha,ctpc_tissreg,ctpc_tiss_tpatend,ctpc_CID,"
                    "ctpc_tiss_indacidente,ctpc_tiss_tiposaida,ctpc_tiss_tipodoenca,ctpc_remessa,ctpc_tiss_carater) "
                    "values (:mat,:data,:conv,'',:plconv,:usuario,'0001',:ccusto,:medico,:hora,:cdatend,:dtcad,'N',"
                    ":matconv,0,null,null,'001','','','05',null,'2','2','A',null,'U')"),
                {{QStringLiteral("mat"), c.mat},
                 {QStringLiteral("data"), c.data},
                 {QStringLiteral("conv"), c.conv},
                 {QStringLiteral("plconv"), c.plconv},
                 {QStringLiteral("usuario"), c.usuario},
                 {QStringLiteral("ccusto"), c.ccusto},
                 {QStringLiteral("medico"), c.medico},
                 {QStringLiteral("hora"), text::timeText(agora.time())},
                 {QStringLiteral("cdatend"), conta},
                 {QStringLiteral("dtcad"), QDate::currentDate()},
                 {QStringLiteral("matconv"), c.matconv}});
    db::execute(bd,
                QStringLiteral("update cdmvmex set mex_qtde = 1 , mex_cdatend = :cd,mex_cr = 'U' where mex_registro = :rg"),
                {{QStringLiteral("cd"), conta}, {QStringLiteral("rg"), registro}});
    gravaauditoria(bd, c.usuario, QStringLiteral("INC ATEND URG"), QStringLiteral("Atd: ") + conta + QStringLiteral(" pac: ") +
                                                         c.nomepac + QStringLiteral(" DT: ") + c.datapac +
                                                         QLatin1Char(' ') + c.horapac);
    t.commit();
    c.conta = conta;
}

std::optional<LinhaFaturavel> linhafaturavel(int registro)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral("select  mex_remessa,mex_data,mex_mat,mex_exame,mex_hora,mex_medico,mex_caixa,mex_contato  "
                               "from cdmvmex where mex_registro = :cdmat "));
    q.bind(QStringLiteral("cdmat"), registro);
    if (!q.first())
        return std::nullopt;
    LinhaFaturavel l;
    l.remessa = q.str(QStringLiteral("mex_remessa"));
    l.caixa = q.str(QStringLiteral("mex_caixa"));
    l.contato = q.integer(QStringLiteral("mex_contato"));
    return l;
}

}  // namespace agenda
