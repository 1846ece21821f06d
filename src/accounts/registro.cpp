#include "accounts/registro.h"

#include "accounts/emctaamb.h"
#include "foundation/janelas.h"

void registrajanelascontas()
{
    registrajanela(QStringLiteral("Tfrmemissaocontaambulatorial"),
                   [] { return std::make_unique<Tfrmemissaocontaambulatorial>(); });
}
