/*
 * Reads the patient's visits from cdhistp for the consultation screens. Each function builds one
 * select and returns its rows as maps. The editor's single-visit read and its history list share
 * one column list and its joins, so a row from either has the same keys. The optional physician
 * code adds an hp_medico filter together with its binding. consultapainel returns its statement
 * and parameters without running them, for a grid to run.
 */
#include "consultation/regras/evolucoes.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"

namespace evolucoes {

namespace {

// This select ends in a space so that a where clause can be appended directly. The left joins keep
// a visit whose physician or insurer has no registry row; rp_nome or cv_nome is then null.
const QString kColunasEditor = QStringLiteral(
    "select hp_data, hp_cr, hp_descricao, hp_hora, hp_medico, hp_conv, hp_status_atend, hp_cqp, hp_chd, hp_cexl, "
    "hp_cexg, hp_cantfam, hp_cantpes, hp_cexc, hp_cdt, hp_usuario, hp_receita, hp_registro, hp_laboral, hp_asotipo, "
    "hp_asor1, hp_asor2, hp_asor3, hp_asodt1, hp_asodt2, hp_asodt3, hp_asodt4, hp_asodt5, hp_asopd1, hp_asopd2, "
    "hp_asopd3, hp_asopd4, hp_asopd5, hp_asocl, rp_nome, cv_nome, hp_amb_1, hp_amb_2, hp_amb_3, hp_amb_4 "
    "from cdhistp left join cdresp on hp_medico = rp_codigo left join cdconv on hp_conv = cv_codigo ");

// The single-visit reads use this to turn a result list into its first row, or into an empty map
// when the query found nothing, which is how a missing visit shows.
QVariantMap primeira(const QList<QVariantMap>& l) { return l.isEmpty() ? QVariantMap() : l.first(); }

}  // namespace

std::optional<QString> medicorestrito()
{
    const Sessao& s = sessao();
    // Only the exact value "S" restricts the list. Any other histrestrito, including an empty one,
    // lists every physician's visits.
    if (s.histrestrito == QLatin1String("S"))
        return s.usresp;
    return std::nullopt;
}

QVariantMap visitaexibida(qlonglong hp_registro)
{
    return primeira(db::rows(DM().bdqhm(),
                             QStringLiteral("select hp_registro, hp_cr, hp_data, hp_hora, hp_medico, hp_conv, "
                                            "hp_descricao, hp_cqp, hp_chd, hp_cexl, hp_cexg, hp_cantfam, hp_cexc, "
                                            "hp_cantpes, hp_cdt, hp_receita, rp_nome, cv_nome from cdhistp "
                                            "left join cdresp on rp_codigo = hp_medico "
                                            "left join cdconv on cv_codigo = hp_conv where hp_registro = :reg"),
                             {{QStringLiteral("reg"), hp_registro}}));
}

QVariantMap visitaeditor(int hp_registro)
{
    // The where clause goes straight after kColunasEditor's trailing space.
    return primeira(db::rows(DM().bdqhm(), kColunasEditor + QStringLiteral("where hp_registro = :reg"),
                             {{QStringLiteral("reg"), hp_registro}}));
}

QList<QVariantMap> historicoeditor(const QString& mat, const std::optional<QString>& medico)
{
    // Only consultations, returns and urgencies are listed; visits with any other hp_cr, such as
    // 'A', are left out.
    QString sql = kColunasEditor + QStringLiteral("where hp_mat = :mat and hp_cr in ('C', 'R', 'U')");
    // The clause and the bind below follow the same test, which keeps the :md placeholder and its
    // binding in step.
    if (medico)
        sql += QStringLiteral(" and hp_medico = :md");
    // Days run newest first and, within a day, the latest hour comes first.
    sql += QStringLiteral(" order by hp_data desc, hp_hora desc");
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("mat"), mat);
    if (medico)
        q.bind(QStringLiteral("md"), *medico);
    return q.rows();
}

QList<QVariantMap> visitasperiodo(const QString& mat, const QDate& inicio, const QDate& fim,
                                  const std::optional<QString>& medico)
{
    QString sql = QStringLiteral(
        "select hp_data, hp_hora, hp_cr, hp_descricao, hp_medico, hp_cqp, hp_chd, hp_cantfam, "
        "hp_cantpes, hp_cexg, hp_cexl, hp_cdt, rp_nome, cv_nome from cdhistp "
        "left join cdresp on hp_medico = rp_codigo left join cdconv on hp_conv = cv_codigo "
        "where hp_mat = :mat and hp_data between :inicio and :fim");
    if (medico)
        sql += QStringLiteral(" and hp_medico = :md");
    // Days run newest first, but within a day the hours run ascending, unlike historicoeditor.
    sql += QStringLiteral(" order by hp_data desc, hp_hora");
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("mat"), mat);
    q.bind(QStringLiteral("inicio"), inicio);
    q.bind(QStringLiteral("fim"), fim);
    if (medico)
        q.bind(QStringLiteral("md"), *medico);
    return q.rows();
}

QList<QVariantMap> historicoimpresso(Tabela t, const QString& mat, const QDate& inicio, const QDate& fim,
                                     const std::optional<QString>& medico)
{
    // Only one of the two fixed table names is ever spliced into the statement. Every caller value
    // goes through a bound parameter.
    const QString tabela = t == Tabela::Brisa ? QStringLiteral("cdhistpbrisa") : QStringLiteral("cdhistp");
    const QString sql = QStringLiteral(
                            "select h.hp_data, h.hp_hora, h.hp_cr, h.hp_descricao, h.hp_cqp, h.hp_chd, h.hp_cantfam, "
                            "h.hp_cantpes, h.hp_cexg, h.hp_cexl, h.hp_cexc, h.hp_cdt, r.rp_nome from ") +
                        tabela +
                        QStringLiteral(
                            " h left join cdresp r on r.rp_codigo = h.hp_medico "
                            "where h.hp_mat = :mat and h.hp_data between :inicio and :hoje ") +
                        (medico ? QStringLiteral("and h.hp_medico = :resp ") : QString()) +
                        QStringLiteral("order by h.hp_data desc, h.hp_hora");
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("mat"), mat);
    q.bind(QStringLiteral("inicio"), inicio);
    // The period's end is bound to the placeholder named :hoje, whatever date the caller passes as
    // fim.
    q.bind(QStringLiteral("hoje"), fim);
    if (medico)
        q.bind(QStringLiteral("resp"), *medico);
    return q.rows();
}

Consulta consultapainel(const QString& mat, const std::optional<QString>& medico)
{
    Consulta c;
    // With mat "123" and medico "45" this gives "... where hp_mat = :mat and hp_medico = :medico
    // order by hp_data desc" and the parameters {mat: "123", medico: "45"}. Without medico only
    // mat is set.
    c.sql = QStringLiteral("select hp_mat, hp_registro, hp_data, hp_hora, hp_cr from cdhistp where hp_mat = :mat");
    c.parametros.insert(QStringLiteral("mat"), mat);
    if (medico) {
        c.sql += QStringLiteral(" and hp_medico = :medico");
        c.parametros.insert(QStringLiteral("medico"), *medico);
    }
    c.sql += QStringLiteral(" order by hp_data desc");
    return c;
}

}  // namespace evolucoes
