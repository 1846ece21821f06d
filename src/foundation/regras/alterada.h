#pragma once
// A save refused because its row is no longer as the window loaded it: another workstation saved it
// meanwhile. The save wrote nothing and rolled back; text() is the message the window shows. Every
// guarded write runs through db::gravacomolida.
#include "platform/db/comolida.h"

using LinhaAlterada = db::LinhaAlterada;
