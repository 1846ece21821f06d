#pragma once
// Moving a listed visit and its billable line to another date, time, physician, insurer or kind, or
// cancelling them, with the urgency account kept in step and the cancellation logged.
#include "frontdesk/regras/acoes.h"
#include "platform/db/comolida.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct Remarcacao {
    // The visit as it was (the opener's values).
    int registro = 0;
    QString codigo, nome;
    QDate data;
    QString hora, cdconv, cdmedico, cr, atend;
    QString medicoconsulta;  // the old physician's name
    bool atendida = false;   // handed over as attended (state "4")
    // The new values.
    QString novadata;  // dd/MM/yyyy as typed
    QString novahora, novomedico, novoconv, crnovo, novaguia, novamatconv, plano, remessa, contato, obs;
    // The visit as the desk chose it (agenda::visitacomolida) and its billable line as the desk read it
    // before opening the window (agenda::linhacomolida): a save or cancel writes only while both still
    // hold that.
    db::ComoLida visita, linha;
};

// The save's checks in their order (an impossible new date or time refused as its field refuses it);
// the message that stops it, if any.
std::optional<QString> verificaremarcacao(const Remarcacao& r);
// Those checks, then the new values put as their fields leave them (time, physician, insurer and
// contact zero-filled or read) and the catalogues asked: the message of the field that refuses one.
// Throws db::DbError.
std::optional<QString> recusaremarcacao(const QSqlDatabase& bd, Remarcacao& r);
// Whether the save must ask before moving an urgency account to another physician.
bool mudamedicodaconta(const Remarcacao& r);
// The price of the line after the change: the line's own price, 0 or the new insurer's CV_VALOR by
// old and new kind, the new insurer's CV_VALOR for a change of insurer. `exame` is the consultation
// code. Throws db::DbError.
text::Decimal precoremarcacao(const QSqlDatabase& bd, const Remarcacao& r, const QString& exame);
// One transaction: the visit by the register and the line of `exame`, while they are the patient's
// as loaded, the urgency account's physician with its fees and lines and the audit row, the
// remittance. Throws db::DbError; agenda::Recusa with the field's message (recusaremarcacao);
// db::LinhaAlterada (MSG_CONSULTA_ALTERADA), nothing written, when the visit or its line is gone or no
// longer as loaded (received by the cashier, confirmed, moved, or held by another workstation's save).
void gravaremarcacao(const QSqlDatabase& bd, const Remarcacao& r, const text::Decimal& preco, const QString& exame,
                     const QString& usuario);
inline constexpr const char* MSG_REMARCACAO_NAO_GRAVADA = "Atualização NÃO realizada !";

// The cancel's checks: the message that stops it, if any. An attended visit is cancelled only by an
// administrator (`usadm` "S").
std::optional<QString> verificacancelamento(const Remarcacao& r, const QString& usadm);
// The occurrence text of a cancellation.
QString textoocorrencia(const Remarcacao& r);
// One transaction: the visit by the register and the line of `exame` deleted while they are the
// patient's as loaded, the audit rows and, for every kind but "A", the occurrence row. Throws
// db::DbError; db::LinhaAlterada (MSG_CONSULTA_ALTERADA), nothing written, when the visit or its line
// is gone or no longer as loaded.
void cancelaconsulta(const QSqlDatabase& bd, const Remarcacao& r, const QString& exame, const QString& usuario);
inline constexpr const char* MSG_CANCELAMENTO_NAO_REALIZADO = "cancelamento NÃO realizado !";
