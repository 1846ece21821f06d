#include "accounts/registro.h"

#include "accounts/emcomprovante.h"
#include "accounts/emctaamb.h"
#include "foundation/janelas.h"

void registrajanelascontas()
{
    registrajanela(QStringLiteral("Tfrmemissaocontaambulatorial"),
                   [] { return std::make_unique<Tfrmemissaocontaambulatorial>(); });
    registrajanela(QStringLiteral("Tfrmemissaocomprovante"), [] { return std::make_unique<Tfrmemissaocomprovante>(); });
}
