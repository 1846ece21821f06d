#pragma once
// The hospital's duty scale: free text in the parameter row (`cadprm.prm_escala`).
#include "platform/db/comolida.h"

#include <QSqlDatabase>
#include <QString>

namespace escala {

// A user whose administrator flag is "N" does not save the scale; any other flag, empty included, does.
bool podegravar(const QString& usadm);

inline constexpr const char* MSG_ESCALA_ALTERADA = "Escala alterada por outro usuário, saia e abra-a novamente !";

// The scale as stored (the first parameter row), its line breaks as they were written; `lida`
// (when given) receives the stored text as read, what a save is made over.
QString le(const QSqlDatabase& db, db::ComoLida* lida = nullptr);

// Writes the whole scale and its audit row in one transaction on the main database, only while the
// stored scale is still `lida`: otherwise throws LinhaAlterada (MSG_ESCALA_ALTERADA) with nothing
// written. Throws on failure, leaving both as they were. The text is stored as the box gives it (its
// breaks as they were read, typed ones in CR LF). Returns the scale as written, what the next save is
// made over.
db::ComoLida grava(const QString& texto, const db::ComoLida& lida);

}  // namespace escala
