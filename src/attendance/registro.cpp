/*
 * Registers five attendance window classes under their class names through registrajanela. Each
 * registration comes with a lambda that makes a fresh instance with std::make_unique every time it
 * is called.
 */
#include "attendance/registro.h"

#include "attendance/alteraordematend.h"
#include "attendance/atendpac.h"
#include "attendance/cadcons.h"
#include "foundation/janelas.h"

void registrajanelasatendimento()
{
    registrajanela(QStringLiteral("Tfrmatendpaciente3"), [] { return std::make_unique<Tfrmatendpaciente3>(); });
    registrajanela(QStringLiteral("Tfrmatendpaciente7"), [] { return std::make_unique<Tfrmatendpaciente7>(); });
    registrajanela(QStringLiteral("TFrmatendpacientefuncoes"),
                   [] { return std::make_unique<TFrmatendpacientefuncoes>(); });
    registrajanela(QStringLiteral("Tfrmcadconsulta"), [] { return std::make_unique<Tfrmcadconsulta>(); });
    registrajanela(QStringLiteral("Tfrmalteraordematend"), [] { return std::make_unique<Tfrmalteraordematend>(); });
}
