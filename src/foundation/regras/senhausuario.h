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

// The message refusing a new password; empty when it may be stored. The column holds Windows-1252
// text: a character outside it would be stored as "?", which any other such character then matches.
QString recusa(const QString& nova);

// True when a typed password is the stored one: the same text, exactly. A typed character that the
// column cannot hold never matches, whatever is stored.
bool confere(const QString& digitada, const QString& guardada);

// Writes the new password only while the current one still matches what is stored (an empty current
// password matches an empty or null column); true when the row changed. An empty new password, or one
// that recusa() refuses, is never written (it would lock the user out, or open the account to others).
bool grava(const QSqlDatabase& db, const QString& codigo, const QString& atual, const QString& nova);

}  // namespace senhausuario
