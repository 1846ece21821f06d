/*
 * Registers one factory under the name Tfrmemissaopront that builds a new Tfrmemissaopront window
 * when called.
 */
#include "patients/prontuario/registroprontuario.h"

#include "foundation/janelas.h"
#include "patients/prontuario/emissaopront.h"

void registrajanelasprontuario()
{
    registrajanela(QStringLiteral("Tfrmemissaopront"), [] { return std::make_unique<Tfrmemissaopront>(); });
}
