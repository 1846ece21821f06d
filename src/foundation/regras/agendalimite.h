#pragma once
// How many consultations a physician takes on a date. Recorded only: no booking is refused by it.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace agendalimite {

// The quantity recorded for the physician and date, or nothing.
std::optional<int> le(const QSqlDatabase& db, const QString& medico, const QDate& data);

// Sets the quantity of the pair: one row per pair, inserted by `usuario` or updated keeping its
// creator. Two workstations saving the same pair at once end with one row: the one that meets the
// other's row on insert tries again as an update. Throws db::DbError when it cannot be saved.
void grava(const QSqlDatabase& db, const QString& medico, const QDate& data, int qtde, const QString& usuario);

// Removes the pair's row (none is no error). Throws db::DbError.
void exclui(const QSqlDatabase& db, const QString& medico, const QDate& data);

}  // namespace agendalimite
