#pragma once
// The personal diary of the logged professional. A user who is not a professional works on the
// diary stored under the empty code, which such users share.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace compromissos {

// One appointment as typed: the date and time as their fields show them ("dd/MM/yyyy", "hh:mm").
struct Novo {
    QString medico;
    QString data;
    QString hora;
    QString texto;
};

// The first reason to refuse the appointment, as its message, or an empty text. A date that is not
// a real day (31/02) is refused with the message of a failed save.
QString falta(const Novo& c);
// Stores it in one transaction. Throws db::DbError (nothing stored).
void grava(const QSqlDatabase& db, const Novo& c);

// The professional's appointments of one day by time (agcp_data, agcp_hora, agcp_texto, agcp_medico).
// Throws db::DbError.
QList<QVariantMap> dia(const QSqlDatabase& db, const QString& medico, const QDate& data);

enum class Exclusao {
    Compromisso,  // the chosen one only, even when another has the same day and time
    Dia,          // every one of the chosen one's day
    Todos,        // every one of the professional, of every day
};
// Deletes, in one transaction, from the chosen row of `dia`; gives the rows deleted (none when the
// chosen appointment was changed or removed meanwhile). Throws db::DbError (nothing deleted).
int exclui(const QSqlDatabase& db, Exclusao e, const QString& medico, const QVariantMap& escolhido);

// The code the rows carry for the session's professional code: empty, never null, for a user who
// is not a professional.
QString codigo(const QString& usresp);

}  // namespace compromissos
