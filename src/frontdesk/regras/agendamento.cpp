/*
 * Checks and saves a quick booking of a future consultation. verificaagendamento looks only at the
 * typed values, in a fixed order, and returns the first refusal with the control that should take
 * the focus. recusaagendamento runs those checks first. It then puts each value in its stored form
 * through the agenda helpers, asks the database whether the patient, insurer, physician and sector
 * exist, and writes each stored form back into the caller's Agendamento. gravaagendamento runs
 * recusaagendamento, draws one register number and inserts the visit and its billable line in one
 * transaction. It sets registro only once that transaction has committed.
 */
#include "frontdesk/regras/agendamento.h"

#include "frontdesk/regras/acoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

std::optional<FalhaAgendamento> verificaagendamento(const Agendamento& a)
{
    if (a.conv.trimmed().isEmpty())
        return FalhaAgendamento{QStringLiteral("Informe o Convênio !"), QStringLiteral("ed_conv")};
    // The patient check needs both the name and the code, so a name typed without choosing a
    // patient is refused here with the name message.
    if (a.nome.trimmed().isEmpty() || a.codigo.trimmed().isEmpty())
        return FalhaAgendamento{QStringLiteral("Informe o Nome do Paciente !"), QString()};
    // A date holding only its slashes, such as "  /  /    ", counts as not given, so it gets
    // "Informe a data" rather than "Data Inválida".
    if (QString(a.data).remove(QLatin1Char('/')).trimmed().isEmpty())
        return FalhaAgendamento{QStringLiteral("Informe a data !"), QStringLiteral("btsair")};
    if (!text::readDate(a.data).isValid())
        return FalhaAgendamento{QStringLiteral("Data Inválida !"), QStringLiteral("btsair")};
    if (a.setor.trimmed().isEmpty())
        return FalhaAgendamento{QStringLiteral("Informe o setor/localização !"), QStringLiteral("ed_setor")};
    // horapreenchida yields no value for a time its field refuses; an empty optional is the
    // refusal.
    if (!agenda::horapreenchida(a.hora))
        return FalhaAgendamento{QStringLiteral("Hora Inválida !"), QStringLiteral("ed_hora")};
    return std::nullopt;
}

std::optional<FalhaAgendamento> recusaagendamento(const QSqlDatabase& bd, Agendamento& a)
{
    if (auto falha = verificaagendamento(a))
        return falha;
    // verificaagendamento has already refused an empty result, so the dereference always finds a
    // value.
    a.hora = *agenda::horapreenchida(a.hora);
    // No value from codigopreenchido, meaning the code cannot be filled to 6 characters, gets the
    // same message as a code absent from cdpac.
    const std::optional<QString> codigo = agenda::codigopreenchido(a.codigo, 6);
    if (!codigo || !agenda::cadastrado(bd, QStringLiteral("cdpac"), QStringLiteral("pc_mat"), *codigo))
        return FalhaAgendamento{QStringLiteral("Paciente não cadastrado !"), QString()};
    a.codigo = *codigo;
    const std::optional<QString> conv = agenda::codigopreenchido(a.conv, 2);
    if (!conv || !agenda::cadastrado(bd, QStringLiteral("cdconv"), QStringLiteral("cv_codigo"), *conv))
        return FalhaAgendamento{QStringLiteral("Convênio não existe"), QStringLiteral("ed_conv")};
    a.conv = *conv;
    // A booking without a physician is taken as it is.
    const std::optional<QString> medico = agenda::codigopreenchido(a.medico, 4);
    // An empty physician code skips the catalogue lookup, but a code that cannot be filled to 4
    // characters is still refused.
    if (!medico ||
        (!medico->isEmpty() && !agenda::cadastrado(bd, QStringLiteral("cdresp"), QStringLiteral("rp_codigo"), *medico)))
        return FalhaAgendamento{QStringLiteral("Médico não existe"), QStringLiteral("ed_medico")};
    a.medico = *medico;
    const std::optional<QString> setor = agenda::codigopreenchido(a.setor, 3);
    if (!setor || !agenda::cadastrado(bd, QStringLiteral("cdsetor"), QStringLiteral("st_codigo"), *setor))
        return FalhaAgendamento{QStringLiteral("Setor/Localização não existe"), QStringLiteral("ed_setor")};
    a.setor = *setor;
    return std::nullopt;
}

void gravaagendamento(const QSqlDatabase& bd, Agendamento& a, const QString& exame)
{
    // Reset first, so that any refusal or database error leaves registro at 0 and the caller
    // cannot mistake an earlier booking's number for this one.
    a.registro = 0;
    if (const auto falha = recusaagendamento(bd, a))
        throw agenda::Recusa(falha->mensagem);
    // The visit and its line share the number the desk confirms, reschedules and converts them by.
    // Drawn before the transaction, by a statement that commits at once: a failed save loses it.
    const int registro = db::scalar(bd, QStringLiteral("select gen_id(contador_movmex,1) from rdb$database")).toInt();
    const QDate data = text::readDate(a.data);
    // Both inserts run under this transaction, and an exception from either leaves commit()
    // unreached; the number drawn above is not returned.
    db::Transaction t(bd);
    db::Query visita(bd, QStringLiteral("insert into cdhistp (hp_registro,hp_mat,hp_data,hp_hora,hp_medico,hp_matconv,"
                                        "hp_plconv,hp_conv,hp_cr,hp_descricao,hp_status_atend) "
                                        "values (:rg,:c1,:c2,:c3,:c4,:c5,:c6,:c7,'A',:c9,'2')"));
    // The literal columns are fixed for every quick booking: kind 'A' on both rows, visit state
    // '2', and urgency flag 'N' on the line.
    db::Query linha(bd, QStringLiteral("insert into cdmvmex (mex_registro,mex_mat,mex_data,mex_hora,mex_medico,"
                                       "mex_matconv,mex_plconv,mex_conv,mex_cr,mex_consurgencia,mex_setor,mex_exame) "
                                       "values (:rg,:c1,:c2,:c3,:c4,:c5,:c6,:c7,'A','N',:c10,:c11)"));
    // The visit and its line take the same values for the same columns.
    const std::pair<const char*, QVariant> comuns[] = {{"rg", registro}, {"c1", a.codigo}, {"c2", data},
                                                       {"c3", a.hora},   {"c4", a.medico}, {"c5", a.matconv},
                                                       {"c6", a.plconv}, {"c7", a.conv}};
    // Each shared parameter is bound to both statements under the same name, so the visit and the
    // line cannot disagree on patient, date, time, physician or insurer.
    for (const auto& [nome, valor] : comuns) {
        visita.bind(QString::fromLatin1(nome), valor);
        linha.bind(QString::fromLatin1(nome), valor);
    }
    // Only the visit takes the description; only the line takes the sector and the exam code.
    visita.bind(QStringLiteral("c9"), a.desc).exec();
    linha.bind(QStringLiteral("c10"), a.setor).bind(QStringLiteral("c11"), exame).exec();
    t.commit();
    // Published only after commit, so a nonzero registro always names rows that were written.
    a.registro = registro;
}
