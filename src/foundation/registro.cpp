// The windows the foundation builds, known to the openers by class name.
#include "foundation/janelas.h"
#include "foundation/lembrete.h"
#include "foundation/param.h"
#include "foundation/princip.h"

void registrajanelasfundacao()
{
    registrajanela(QStringLiteral("Tfrmparametros"), [] { return std::make_unique<Tfrmparametros>(); });
    registrajanela(QStringLiteral("Tfrmajuda"), [] { return std::make_unique<Tfrmajuda>(); });
    registrajanela(QStringLiteral("Tfrmlembrete"), [] { return std::make_unique<Tfrmlembrete>(); });
}
