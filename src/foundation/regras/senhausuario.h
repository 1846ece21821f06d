#pragma once
// Changing a user's password. The column is read by the other modules of the suite as it is: plain
// text of at most 5 characters, compared exactly, so it keeps that form here.
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace senhausuario {

// The user's row for the code exactly as typed (no zero-filling), or nothing.
std::optional<QVariantMap> le(const QSqlDatabase& db, const QString& codigo);

// Writes the new password only while the current one still matches what is stored (an empty current
// password matches an empty or null column); true when the row changed. An empty new password is
// never written (it would lock the user out).
bool grava(const QSqlDatabase& db, const QString& codigo, const QString& atual, const QString& nova);

}  // namespace senhausuario
