#include "patients/profissionais.h"

#include "foundation/janelas.h"
#include "patients/consultaesp.h"
#include "patients/infadicinaisresponsavel.h"
#include "patients/responsavel.h"

void registrajanelasprofissionais()
{
    registrajanela(QStringLiteral("Tfrmresponsavel"), [] { return std::make_unique<Tfrmresponsavel>(); });
    registrajanela(QStringLiteral("Tfrminfadicinaisresponsavel"),
                   [] { return std::make_unique<Tfrminfadicinaisresponsavel>(); });
    registrajanela(QStringLiteral("TFrmconsultaespec"), [] { return std::make_unique<TFrmconsultaespec>(); });
}
