#pragma once
// The two shared sheets (consulting-room scale and private price table): one row of `cdplanilha`,
// each column a whole RTF document kept as bytes.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace planilha {

// The column of a mode word: "CONS" dc_consultorio, "PART" dc_particular; empty for any other word.
QString coluna(const QString& modo);

// Only administrators save a sheet; an empty flag is no right.
bool podegravar(const QString& usadm);

// The document of the first row, or nothing when there is no row or the word names no sheet.
QByteArray le(const QSqlDatabase& db, const QString& modo);

// Writes the document in one transaction; the row is created when there is none. Throws on failure
// (and for a word that names no sheet), leaving the table as it was.
void grava(const QSqlDatabase& db, const QString& modo, const QByteArray& rtf);

}  // namespace planilha
