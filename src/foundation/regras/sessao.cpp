/*
 * Gives the program's one Sessao, created on the first call and returned by reference to every
 * caller.
 */
#include "foundation/regras/sessao.h"

Sessao& sessao()
{
    static Sessao s;
    return s;
}
