#pragma once
// What the booking desk itself writes: the queue state of a listed visit and the conversion of a
// visit into an urgency account; and the billable-line read that precedes a reschedule.
#include "platform/db/comolida.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

namespace agenda {

// A value the save's field refuses, found before anything was written; `mensagem` is what the user is
// told. A save over a visit no longer as loaded is refused with db::LinhaAlterada instead.
struct Recusa : std::runtime_error {
    explicit Recusa(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};
inline constexpr const char* MSG_CONSULTA_ALTERADA = "Consulta alterada por outro usuário, tente novamente !";

// What the desk's writes rest on, as the day list showed the visit: patient, kind, queue state, day,
// time, physician, insurer and account. Empty for an empty row.
db::ComoLida visitacomolida(const QVariantMap& visita);
// The visit's billable line of the consultation code `exame` as it is now (kind, day, time, physician,
// insurer, price, guide, remittance, account and the cashier's received marks); empty when there is
// none. Throws db::DbError.
db::ComoLida linhacomolida(const QSqlDatabase& bd, int registro, const QString& exame);

// A code as its field leaves it: zero-filled to `largura`; nothing when it holds anything but digits
// or is longer. An empty code stays empty.
std::optional<QString> codigopreenchido(const QString& codigo, int largura);
// Whether the catalogue row exists (names fixed in the code). Throws db::DbError.
bool cadastrado(const QSqlDatabase& bd, const QString& tabela, const QString& chave, const QString& codigo);
// A referral contact as its field leaves it: empty is "0" (none); otherwise the number of a contact
// that exists. Nothing when it is not such a number. Throws db::DbError.
std::optional<QString> contatopreenchido(const QSqlDatabase& bd, const QString& contato);
// A time as its field leaves it ("h:m" parts zero-filled, "hh:mm"); nothing for an empty or impossible
// time.
std::optional<QString> horapreenchida(const QString& hora);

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
// Writes the queue state (and an empty calling-panel code) of that visit, in one transaction, while it
// still holds what `lida` names. Throws db::LinhaAlterada (MSG_CONSULTA_ALTERADA) when the visit is
// gone or another workstation changed or holds it; db::DbError.
void gravaestado(const QSqlDatabase& bd, int registro, const QString& status, const db::ComoLida& lida = {});
inline constexpr const char* MSG_AGENDA_NAO_ATUALIZADA = "Atualização da agenda não Realizada !";

// The urgency account made from a selected visit.
struct Conversao {
    QString registro;  // the desk's ed_registro
    QString mat, conv, plconv, matconv, medico;
    QDate data;                         // the listed day
    QString nomepac, datapac, horapac;  // of the current row, for the audit text
    QString usuario, ccusto;            // the session's uscodigo and default cost centre prm11
    db::ComoLida lida;                  // the visit as the desk chose it
    // Written by the save.
    QString conta;
};
// The message that stops a conversion before the question, if any (`cr` the desk's ed_cr).
std::optional<QString> verificaconversao(const QString& cr, const QString& mat);
// Draws the account number, writes the account, turns the visit and its line into an urgency and
// writes the audit row, in one transaction. An empty or non-numeric register makes it fail: nothing
// is written. Throws db::DbError or std::invalid_argument; db::LinhaAlterada (MSG_CONSULTA_ALTERADA),
// nothing written, when the visit is gone, already an urgency (converted meanwhile by another
// workstation), no longer as chosen or another patient's.
void convertenaurgencia(const QSqlDatabase& bd, Conversao& c);
inline constexpr const char* MSG_CONTA_NAO_CADASTRADA = "Conta não cadastrada, Tente novamente !";

// The billable line of a visit as the reschedule reads it; nothing when there is none.
struct LinhaFaturavel {
    QString remessa, caixa;
    int contato = 0;
};
std::optional<LinhaFaturavel> linhafaturavel(int registro);

}  // namespace agenda
