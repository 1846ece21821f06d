#pragma once
// The hospital's duty scale: free text in the parameter row (`cadprm.prm_escala`).
#include <QSqlDatabase>
#include <QString>

namespace escala {

// Only administrators save the scale; an empty flag is no right.
bool podegravar(const QString& usadm);

// The scale as stored (the first parameter row), line ends as the box shows them ("\n").
QString le(const QSqlDatabase& db);

// Writes the whole scale and its audit row in one transaction on the main database; throws on
// failure, leaving both as they were. Lines are stored with CR LF, as the suite's other programs
// write them.
void grava(const QString& texto);

}  // namespace escala
