#pragma once
// Moving a listed visit and its billable line to another date, time, physician, insurer or kind, or
// cancelling them, with the urgency account kept in step and the cancellation logged.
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
};

// The save's checks in their order; the message that stops it, if any.
std::optional<QString> verificaremarcacao(const Remarcacao& r);
// Whether the save must ask before moving an urgency account to another physician.
bool mudamedicodaconta(const Remarcacao& r);
// The price of the line after the change: the line's own price, 0 or the new insurer's CV_VALOR by
// old and new kind, the new insurer's CV_VALOR for a change of insurer. `exame` is the consultation
// code. Throws db::DbError.
text::Decimal precoremarcacao(const QSqlDatabase& bd, const Remarcacao& r, const QString& exame);
// One transaction: the line of `exame` and the visit by the register, the urgency account's
// physician with its fees and lines and the audit row, the remittance. A visit that is gone fails:
// nothing is written. Throws db::DbError.
void gravaremarcacao(const QSqlDatabase& bd, const Remarcacao& r, const text::Decimal& preco, const QString& exame,
                     const QString& usuario);
inline constexpr const char* MSG_REMARCACAO_NAO_GRAVADA = "Atualização NÃO realizada !";

// The cancel's checks: the message that stops it, if any. An attended visit is cancelled only by an
// administrator (`usadm` "S").
std::optional<QString> verificacancelamento(const Remarcacao& r, const QString& usadm);
// The occurrence text of a cancellation.
QString textoocorrencia(const Remarcacao& r);
// One transaction: the line of `exame` and the visit by the register deleted, the audit rows and,
// for every kind but "A", the occurrence row. A visit that is gone fails: nothing is written.
// Throws db::DbError.
void cancelaconsulta(const QSqlDatabase& bd, const Remarcacao& r, const QString& exame, const QString& usuario);
inline constexpr const char* MSG_CANCELAMENTO_NAO_REALIZADO = "cancelamento NÃO realizado !";
