#pragma once
// A save refused because its row is no longer as the window loaded it: another workstation saved it
// meanwhile. The save wrote nothing and rolled back; text() is the message the window shows.
#include "platform/db/comolida.h"

using LinhaAlterada = db::LinhaAlterada;

// The older name of db::gravacomolida with any count of rows, kept only for the video report's and
// the patient register's saves (imaging/regras/laudovideo.cpp, patients/regras/paciente.cpp) until
// they move to it. Every other guarded write calls db::gravacomolida.
inline void executacomolida(db::Query& q, const char* mensagem)
{
    db::gravacomolida(q, mensagem, db::QUALQUER_LINHA);
}
