#pragma once
// How many consultations a physician takes on a date. Recorded only: no booking is refused by it.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace agendalimite {

// The quantity recorded for the physician and date, or nothing.
std::optional<int> le(const QSqlDatabase& db, const QString& medico, const QDate& data);

// A limit as the window holds it: the texts typed (the date as the masked field shows it).
struct Limite {
    QString medico, data, qtde;
};

inline constexpr const char* MSG_NAO_GRAVADO = "taxa/Serviço não Gravado, Tente Novamente !";
inline constexpr const char* MSG_NAO_EXCLUIDO = "registro não excluido, Tente Novamente !";

// The name of a physician (code zero-filled as stored), or nothing. Throws db::DbError.
std::optional<QString> nomemedico(const QSqlDatabase& db, const QString& codigo);

// The pair's checks, as leaving the physician and date fields and as the save ask them, on what is
// there now (a key that saves leaves no field): the physician is zero-filled to 4 and must exist; the
// date must be one. "" when they pass. Throws db::DbError.
QString conferepar(const QSqlDatabase& db, Limite& l);

// Checks the pair and the quantity, then sets it (below). The message to show, "" when saved.
QString gravalimite(const QSqlDatabase& db, Limite l, const QString& usuario);
// What a delete checks before it asks: "" when the pair may be removed.
QString confereexclusao(const QSqlDatabase& db, Limite& l);
// Checks the pair, then removes its row. The message to show, "" when done.
QString excluilimite(const QSqlDatabase& db, Limite l);

// Sets the quantity of the pair: one row per pair, inserted by `usuario` or updated keeping its
// creator. Two workstations saving the same pair at once end with one row: the one that meets the
// other's row on insert tries again as an update. Throws db::DbError when it cannot be saved.
void grava(const QSqlDatabase& db, const QString& medico, const QDate& data, int qtde, const QString& usuario);

// Removes the pair's row (none is no error). Throws db::DbError.
void exclui(const QSqlDatabase& db, const QString& medico, const QDate& data);

}  // namespace agendalimite
