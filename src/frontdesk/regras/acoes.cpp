/*
 * Turns the desk's day-list rows and typed field values into checked values, and writes the two
 * changes the desk makes itself: a visit's queue state and its conversion into an urgency account.
 * Reads of a visit and of its billable line are packed as db::ComoLida. Each write appends that
 * value's condicao() to its WHERE clause and binds its values with liga(), so the write lands only
 * while the row still holds what was read. The verifica functions return the message that stops an
 * action, checked in a fixed order, before any write is tried. Each write runs inside one
 * db::Transaction and reaches commit only after its last statement.
 */
#include "frontdesk/regras/acoes.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/validadores.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QDateTime>
#include <stdexcept>

namespace agenda {

// Reads the hp_ keys by exact name; a missing key converts to 0, an empty string or an invalid
// date. An empty map returns the default row, whose invalid date makes semlinha report no row.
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
// No row means an invalid date or a date equal to text::kNoDate, so a row read with that date
// counts as not selected.
bool semlinha(const LinhaAgenda& l) { return !l.data.isValid() || l.data == text::kNoDate; }

// True when every character is an ASCII digit 0 to 9. An empty string also returns true, so
// callers test emptiness themselves.
bool digitos(const QString& t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
}  // namespace

// Pairs the listed values of these eight columns with their names. hp_registro is not among them;
// the writes bind the register separately in their own WHERE clause.
db::ComoLida visitacomolida(const QVariantMap& visita)
{
    if (visita.isEmpty())
        return db::ComoLida();
    return db::ComoLida({QStringLiteral("hp_mat"), QStringLiteral("hp_cr"), QStringLiteral("hp_status_atend"),
                         QStringLiteral("hp_data"), QStringLiteral("hp_hora"), QStringLiteral("hp_medico"),
                         QStringLiteral("hp_conv"), QStringLiteral("hp_cdatend")},
                        visita);
}

// The one list builds both the select and the map, so column i of the select is always stored
// under colunas[i]. Only the first matching row is read.
db::ComoLida linhacomolida(const QSqlDatabase& bd, int registro, const QString& exame)
{
    const QStringList colunas{QStringLiteral("mex_mat"),         QStringLiteral("mex_cr"),
                              QStringLiteral("mex_data"),        QStringLiteral("mex_hora"),
                              QStringLiteral("mex_medico"),      QStringLiteral("mex_conv"),
                              QStringLiteral("mex_valor"),       QStringLiteral("mex_guia"),
                              QStringLiteral("mex_remessa"),     QStringLiteral("mex_cdatend"),
                              QStringLiteral("mex_caixa"),       QStringLiteral("mex_dtbaixa"),
                              QStringLiteral("mex_baixausuario")};
    db::Query q(bd, QStringLiteral("select %1 from cdmvmex where mex_registro = :rg and mex_exame = :ex")
                        .arg(colunas.join(QLatin1Char(','))));
    q.bind(QStringLiteral("rg"), registro).bind(QStringLiteral("ex"), exame);
    if (!q.first())
        return db::ComoLida();
    QVariantMap v;
    for (int i = 0; i < colunas.size(); ++i)
        v.insert(colunas.at(i), q.value(i));
    return db::ComoLida(colunas, v);
}

// Trims first. For example, " 12 " with largura 4 becomes "12", passes the digit and length checks
// and goes to zerosesquerda("12", 4). "12345" is one character too long and "1a" is not all
// digits, so both return nullopt. Blank input returns an empty string, not nullopt, so an empty
// field is accepted.
std::optional<QString> codigopreenchido(const QString& codigo, int largura)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty())
        return QString();
    if (!digitos(t) || t.size() > largura)
        return std::nullopt;
    return zerosesquerda(t, largura);
}

bool cadastrado(const QSqlDatabase& bd, const QString& tabela, const QString& chave, const QString& codigo)
{
    // tabela and chave are placed into the statement text; only codigo is bound. first 1 stops the
    // scan at one match.
    return !db::rows(bd, QStringLiteral("select first 1 1 from %1 where %2 = :cd").arg(tabela, chave),
                     {{QStringLiteral("cd"), codigo}})
                .isEmpty();
}

std::optional<QString> contatopreenchido(const QSqlDatabase& bd, const QString& contato)
{
    // Blank becomes "0", meaning no contact, and skips the lookup. For example, "12" parses to 12
    // and is returned only if cdcontatos has ct_registro 12, while "-3" and "abc" return nullopt.
    // The trimmed text is returned as typed, so "012" returns "012" once contact 12 is found.
    const QString t = contato.trimmed().isEmpty() ? QStringLiteral("0") : contato.trimmed();
    bool numero = false;
    const int ct = t.toInt(&numero);
    if (!numero || ct < 0 ||
        (ct != 0 && db::rows(bd, QStringLiteral("select first 1 1 from cdcontatos where ct_registro = :cd"),
                             {{QStringLiteral("cd"), ct}})
                        .isEmpty()))
        return std::nullopt;
    return t;
}

std::optional<QString> horapreenchida(const QString& hora)
{
    // Exactly one colon is required, so "12:30:00" splits into three parts and fails. For example,
    // " 7:5 " gives the parts "7" and "5". Each is one or two digits, so each is zero-filled to
    // two by zerosesquerda, and the joined text is then passed to validahora.
    const QStringList partes = hora.trimmed().split(QLatin1Char(':'));
    if (partes.size() != 2)
        return std::nullopt;
    const QString h = partes.at(0).trimmed(), m = partes.at(1).trimmed();
    if (h.isEmpty() || m.isEmpty() || h.size() > 2 || m.size() > 2 || !digitos(h) || !digitos(m))
        return std::nullopt;
    const QString t = zerosesquerda(h, 2) + QLatin1Char(':') + zerosesquerda(m, 2);
    if (!validahora(t))
        return std::nullopt;
    return t;
}

// Checks run in order and the first hit wins: no selected patient, then kind X, then kind A, then
// a row with no date. A row whose cr is X therefore reports cancellation even when its date is
// missing.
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

// Same order as verificaalternancia, with kind U also refused before the no-row check. Kind A gets
// its own shorter message here.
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

// Only "3" goes back to "2"; every other value, empty included, becomes "3".
QString proximoestado(const QString& status)
{
    return status == QLatin1String("3") ? QStringLiteral("2") : QStringLiteral("3");
}

// The update also clears hp_senha. lida's condition follows the register test and liga binds it,
// so a changed visit matches no row and gravacomolida throws with MSG_CONSULTA_ALTERADA. Commit is
// reached only when that write succeeded.
void gravaestado(const QSqlDatabase& bd, int registro, const QString& status, const db::ComoLida& lida)
{
    db::Transaction t(bd);
    db::Query q(bd, QStringLiteral("update cdhistp set hp_senha = '', hp_status_atend = :status_atend "
                                   "where hp_registro = :registro") +
                        lida.condicao());
    q.bind(QStringLiteral("status_atend"), status).bind(QStringLiteral("registro"), registro);
    lida.liga(q);
    db::gravacomolida(q, MSG_CONSULTA_ALTERADA);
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
    // The register is parsed before the transaction opens, so a bad register throws
    // std::invalid_argument with nothing written.
    bool ok = false;
    const int registro = c.registro.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("no visit selected");
    db::Transaction t(bd);
    // The account number comes from gen_id on contador_atendimento and is passed to zerosesquerda
    // with width 6. The same text is written to the visit, the account, the lines and the audit.
    const QString conta = zerosesquerda(
        db::scalar(bd, QStringLiteral("select gen_id(contador_atendimento,1) from rdb$database")).toString(), 6);
    // The visit first: its kind is checked where it is changed, so a visit converted meanwhile makes
    // no second account.
    db::Query visita(bd, QStringLiteral("update cdhistp set hp_cdatend = :cd,hp_cr = 'U',hp_descricao =  :cx "
                                        "where hp_registro = :rg and hp_cr <> 'U' and hp_mat = :mat") +
                             c.lida.condicao());
    visita.bind(QStringLiteral("cd"), conta)
        .bind(QStringLiteral("cx"), QStringLiteral("Cd. atend: ") + conta)
        .bind(QStringLiteral("rg"), registro)
        .bind(QStringLiteral("mat"), c.mat);
    c.lida.liga(visita);
    db::gravacomolida(visita, MSG_CONSULTA_ALTERADA);
    // The account's hour comes from the server's current_timestamp, while ctpc_dtcad below takes
    // QDate::currentDate() from the workstation.
    const QDateTime agora = db::scalar(bd, QStringLiteral("select current_timestamp from rdb$database")).toDateTime();
    db::execute(
        bd,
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
    // This update has no exam filter, so every cdmvmex line of the register takes the account,
    // quantity 1 and kind U.
    db::execute(bd,
                QStringLiteral(
                    "update cdmvmex set mex_qtde = 1 , mex_cdatend = :cd,mex_cr = 'U' where mex_registro = :rg"),
                {{QStringLiteral("cd"), conta}, {QStringLiteral("rg"), registro}});
    gravaauditoria(bd, c.usuario, QStringLiteral("INC ATEND URG"),
                   QStringLiteral("Atd: ") + conta + QStringLiteral(" pac: ") + c.nomepac + QStringLiteral(" DT: ") +
                       c.datapac + QLatin1Char(' ') + c.horapac);
    t.commit();
    // c.conta is set only after commit, so on any throw it keeps its earlier value.
    c.conta = conta;
}

// Reads through DM().bdqhm(), not a passed connection. When the register has several lines, only
// the first one returned is used, and of the selected columns only remessa, caixa and contato are
// kept.
std::optional<LinhaFaturavel> linhafaturavel(int registro)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral(
                    "select  mex_remessa,mex_data,mex_mat,mex_exame,mex_hora,mex_medico,mex_caixa,mex_contato  "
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
