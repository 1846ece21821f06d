#pragma once
// The two shared sheets (consulting-room scale and private price table): one row of `cdplanilha`,
// each column a whole RTF document kept as bytes.
#include "platform/db/comolida.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace planilha {

// The column of a mode word: "CONS" dc_consultorio, "PART" dc_particular; empty for any other word.
QString coluna(const QString& modo);

// Only administrators save a sheet; an empty flag is no right.
bool podegravar(const QString& usadm);

inline constexpr const char* MSG_PLANILHA_ALTERADA = "Planilha alterada por outro usuário, saia e abra-a novamente !";

// The document of the first row, or nothing when there is no row or the word names no sheet; `lida`
// (when given) receives the document as read (null without a row), what a save is made over.
QByteArray le(const QSqlDatabase& db, const QString& modo, db::ComoLida* lida = nullptr);

// Writes the document in one transaction, only while the stored one is still `lida`; the row is
// created when there is none and there was none when read. Otherwise throws LinhaAlterada
// (MSG_PLANILHA_ALTERADA) with nothing written. Throws on failure (and for a word that names no
// sheet), leaving the table as it was. Returns the document as written, what the next save is made over.
db::ComoLida grava(const QSqlDatabase& db, const QString& modo, const QByteArray& rtf, const db::ComoLida& lida);

}  // namespace planilha
