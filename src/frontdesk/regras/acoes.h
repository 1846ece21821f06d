#pragma once
// What the booking desk itself writes: the queue state of a listed visit and the conversion of a
// visit into an urgency account; and the billable-line read that precedes a reschedule.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace agenda {

// A row of the day list as the desk's checks read it (empty strings when there is no row).
struct LinhaAgenda {
    int registro = 0;
    QString mat, cr, status, hora, medico, conv, usuario_agendou;
    QDate data;  // invalid when there is no row
};
LinhaAgenda linhade(const QVariantMap& visita);

// "Atendido" (and the hidden "Próximo a Ser Atendido"): the message that stops it, if any. `ed_mat`
// is the desk's selected patient.
std::optional<QString> verificaalternancia(const QString& ed_mat, const LinhaAgenda& l);
// "Desmarcar Atendimento": the same checks with its own messages.
std::optional<QString> verificadesmarcacao(const QString& ed_mat, const LinhaAgenda& l);
// The state the toggle writes: "2" for "3", "3" for every other state.
QString proximoestado(const QString& status);
// Writes the queue state (and an empty calling-panel code) of that visit, in one transaction.
// Throws db::DbError; a visit that no longer exists is a failure too.
void gravaestado(const QSqlDatabase& bd, int registro, const QString& status);
inline constexpr const char* MSG_AGENDA_NAO_ATUALIZADA = "Atualização da agenda não Realizada !";

// The urgency account made from a selected visit.
struct Conversao {
    QString registro;  // the desk's ed_registro
    QString mat, conv, plconv, matconv, medico;
    QDate data;                     // the listed day
    QString nomepac, datapac, horapac;  // of the current row, for the audit text
    QString usuario, ccusto;            // the session's uscodigo and default cost centre prm11
    // Written by the save.
    QString conta;
};
// The message that stops a conversion before the question, if any (`cr` the desk's ed_cr).
std::optional<QString> verificaconversao(const QString& cr, const QString& mat);
// Draws the account number, writes the account, turns the visit and its line into an urgency and
// writes the audit row, in one transaction. A visit already an urgency (converted meanwhile by
// another workstation) or gone, and an empty or non-numeric register, make it fail: nothing is
// written. Throws db::DbError or std::invalid_argument.
void convertenaurgencia(const QSqlDatabase& bd, Conversao& c);
inline constexpr const char* MSG_CONTA_NAO_CADASTRADA = "Conta não cadastrada, Tente novamente !";

// The billable line of a visit as the reschedule reads it; nothing when there is none.
struct LinhaFaturavel {
    QString remessa, caixa;
    int contato = 0;
};
std::optional<LinhaFaturavel> linhafaturavel(int registro);

}  // namespace agenda
