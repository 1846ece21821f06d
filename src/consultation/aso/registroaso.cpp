/*
 * Adds both occupational-health windows to the window registry, each under its class name with a
 * factory that creates a new instance.
 */
#include "consultation/aso/registroaso.h"

#include "consultation/aso/aso2.h"
#include "consultation/aso/formaso.h"
#include "foundation/janelas.h"

void registrajanelasaso()
{
    registrajanela(QStringLiteral("Tfrmaso"), [] { return std::make_unique<Tfrmaso>(); });
    registrajanela(QStringLiteral("Tfrmaso2"), [] { return std::make_unique<Tfrmaso2>(); });
}
