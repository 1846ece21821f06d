/*
 * Registers seven account windows with registrajanela, each under its class name and with a
 * factory that creates a new instance through make_unique. A window is built only when it is
 * opened by that name, so each key must match the name its openers ask for.
 */
#include "accounts/registro.h"

#include "accounts/atendexterno/atendclinicourgencia.h"
#include "accounts/atendexterno/ultimosatend.h"
#include "accounts/conambul.h"
#include "accounts/emcomprovante.h"
#include "accounts/emctaamb.h"
#include "accounts/internacao/emiconta.h"
#include "accounts/recibo.h"
#include "foundation/janelas.h"

void registrajanelascontas()
{
    registrajanela(QStringLiteral("Tfrmemissaocontaambulatorial"),
                   [] { return std::make_unique<Tfrmemissaocontaambulatorial>(); });
    registrajanela(QStringLiteral("Tfrmemissaocomprovante"), [] { return std::make_unique<Tfrmemissaocomprovante>(); });
    registrajanela(QStringLiteral("Tfrmconsultacontaambulatorio"),
                   [] { return std::make_unique<Tfrmconsultacontaambulatorio>(); });
    registrajanela(QStringLiteral("Tfrmatendclinicourgencia"),
                   [] { return std::make_unique<Tfrmatendclinicourgencia>(); });
    registrajanela(QStringLiteral("Tfrmultimosatendclinicoexterno"),
                   [] { return std::make_unique<Tfrmultimosatendclinicoexterno>(); });
    registrajanela(QStringLiteral("Tfrmemissaoconta"), [] { return std::make_unique<Tfrmemissaoconta>(); });
    registrajanela(QStringLiteral("Tfrmrecibo"), [] { return std::make_unique<Tfrmrecibo>(); });
}
