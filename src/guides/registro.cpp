/*
 * Registers each guide window under its class name, pairing the name with a factory lambda.
 * Anything that later builds a window from one of these strings finds it only under this exact
 * text, so a string must change together with its class. The consultation layout declared in
 * qguiacons.h is registered here along with the other guide windows.
 */
#include "guides/registro.h"

#include "foundation/janelas.h"
#include "guides/formplamta.h"
#include "guides/guiasadtmedico.h"
#include "guides/guiasadtmedico3.h"
#include "guides/guiasclinico.h"
#include "guides/guiasolicintmedico.h"
#include "guides/iapepsaude.h"
#include "guides/plante.h"
#include "guides/qguiacons.h"

void registrajanelasguias()
{
    // Each lambda makes a new unique_ptr on every call, so every opening gets a window of its own
    // rather than a shared one.
    registrajanela(QStringLiteral("Tfrmguiasadtmedico"), [] { return std::make_unique<Tfrmguiasadtmedico>(); });
    registrajanela(QStringLiteral("Tfrmguiasadtmedico3"), [] { return std::make_unique<Tfrmguiasadtmedico3>(); });
    registrajanela(QStringLiteral("Tfrmrelguiaconsulta"), [] { return std::make_unique<Tfrmrelguiaconsulta>(); });
    registrajanela(QStringLiteral("Tfrmguiasolicinternacao"),
                   [] { return std::make_unique<Tfrmguiasolicinternacao>(); });
    registrajanela(QStringLiteral("Tfrmplamta"), [] { return std::make_unique<Tfrmplamta>(); });
    registrajanela(QStringLiteral("Tfrmplante"), [] { return std::make_unique<Tfrmplante>(); });
    registrajanela(QStringLiteral("Tfrmiapepsaude"), [] { return std::make_unique<Tfrmiapepsaude>(); });
    registrajanela(QStringLiteral("Tfrmguiasclinico"), [] { return std::make_unique<Tfrmguiasclinico>(); });
}
