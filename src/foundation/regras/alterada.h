#pragma once
// A save refused because its row is no longer as the window loaded it: another workstation saved it
// meanwhile. The save wrote nothing and rolled back; text() is the message the window shows.
#include "platform/db/comolida.h"

using LinhaAlterada = db::LinhaAlterada;

// Older names of db::gravacomolida, while callers move to it.
inline void executacomolida(db::Query& q, const char* mensagem)
{
    db::gravacomolida(q, mensagem, db::QUALQUER_LINHA);
}
inline void executaumacomolida(db::Query& q, const char* mensagem)
{
    db::gravacomolida(q, mensagem, 1);
}
