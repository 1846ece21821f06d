#pragma once
// A save refused because its row is no longer as the window loaded it: another workstation saved it
// meanwhile. The save wrote nothing and rolled back; text() is the message the window shows.
#include "platform/db/query.h"

class LinhaAlterada : public db::DbError {
public:
    explicit LinhaAlterada(const char* mensagem) : db::DbError(QString::fromUtf8(mensagem)) {}
};

// Runs an update or delete that names the row as it was loaded. Its wait on another workstation's
// save of the same row that ends in a conflict means the same as no row left as loaded.
inline void executacomolida(db::Query& q, const char* mensagem)
{
    try {
        q.exec();
    } catch (const db::DbError& e) {
        if (e.conflict())
            throw LinhaAlterada(mensagem);
        throw;
    }
}

// As executacomolida, for a statement that names one row as it was loaded: when it writes no row,
// another workstation changed or removed that row.
inline void executaumacomolida(db::Query& q, const char* mensagem)
{
    executacomolida(q, mensagem);
    if (q.rowsAffected() != 1)
        throw LinhaAlterada(mensagem);
}
