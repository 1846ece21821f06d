/*
 * Maps three window class names to factories, and each call of a factory builds a new window of
 * that class.
 */
#include "patients/profissionais.h"

#include "foundation/janelas.h"
#include "patients/cdresp.h"
#include "patients/consespe.h"
#include "patients/inforesp.h"

void registrajanelasprofissionais()
{
    registrajanela(QStringLiteral("Tfrmresponsavel"), [] { return std::make_unique<Tfrmresponsavel>(); });
    registrajanela(QStringLiteral("Tfrminfadicinaisresponsavel"),
                   [] { return std::make_unique<Tfrminfadicinaisresponsavel>(); });
    registrajanela(QStringLiteral("TFrmconsultaespec"), [] { return std::make_unique<TFrmconsultaespec>(); });
}
