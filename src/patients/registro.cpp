#include "patients/registro.h"

#include "foundation/janelas.h"
#include "patients/cadpac.h"
#include "patients/conscd.h"
#include "patients/conspac.h"
#include "patients/conspacdunar.h"
#include "patients/pesqpac.h"

void registrajanelaspacientes()
{
    registrajanela(QStringLiteral("TFrmconsultapac"), [] { return std::make_unique<TFrmconsultapac>(); });
    registrajanela(QStringLiteral("TFrmconsultapacdunar"), [] { return std::make_unique<TFrmconsultapacdunar>(); });
    registrajanela(QStringLiteral("TFrmconsultapacrepetido"),
                   [] { return std::make_unique<TFrmconsultapacrepetido>(); });
    registrajanela(QStringLiteral("Tfrmcadpaciente"), [] { return std::make_unique<Tfrmcadpaciente>(); });
    registrajanela(QStringLiteral("TFrmconsultacidade"), [] { return std::make_unique<TFrmconsultacidade>(); });
}
