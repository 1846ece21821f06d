#include "prescriptions/registro.h"

#include "foundation/janelas.h"
#include "prescriptions/receita.h"
#include "prescriptions/receitav.h"

void registrajanelasreceitas()
{
    registrajanela(QStringLiteral("Tfrmreceita"), [] { return std::make_unique<Tfrmreceita>(); });
    registrajanela(QStringLiteral("Tfrmreceitavisualizar"), [] { return std::make_unique<Tfrmreceitavisualizar>(); });
}
