/*
 * Registers the windows of the patient and professional registries by pairing each class name with
 * a factory lambda. Each of the fifteen lambdas returns a new std::unique_ptr of the class spelled
 * like its name. Adding a window means one more pair here and the include of its header above.
 */
#include "patients/registro.h"

#include "foundation/janelas.h"
#include "patients/cadpac.h"
#include "patients/cdresp.h"
#include "patients/conscd.h"
#include "patients/consespe.h"
#include "patients/conspac.h"
#include "patients/conspacdunar.h"
#include "patients/historico/emissaohistorico.h"
#include "patients/historico/historico.h"
#include "patients/historico/historicopaciente.h"
#include "patients/historico/procedpaciente.h"
#include "patients/inforesp.h"
#include "patients/pesqpac.h"

void registrajanelaspacientes()
{
    // Each name string is spelled exactly as its class, keeping the mixed casing of the TFrm and
    // Tfrm prefixes. A string that differed from its class would register that factory under the
    // other spelling.
    registrajanela(QStringLiteral("TFrmconsultapac"), [] { return std::make_unique<TFrmconsultapac>(); });
    registrajanela(QStringLiteral("TFrmconsultapacdunar"), [] { return std::make_unique<TFrmconsultapacdunar>(); });
    registrajanela(QStringLiteral("TFrmconsultapacrepetido"),
                   [] { return std::make_unique<TFrmconsultapacrepetido>(); });
    registrajanela(QStringLiteral("Tfrmcadpaciente"), [] { return std::make_unique<Tfrmcadpaciente>(); });
    registrajanela(QStringLiteral("TFrmconsultacidade"), [] { return std::make_unique<TFrmconsultacidade>(); });
    registrajanela(QStringLiteral("Tfrmresponsavel"), [] { return std::make_unique<Tfrmresponsavel>(); });
    registrajanela(QStringLiteral("Tfrminfadicinaisresponsavel"),
                   [] { return std::make_unique<Tfrminfadicinaisresponsavel>(); });
    registrajanela(QStringLiteral("TFrmconsultaespec"), [] { return std::make_unique<TFrmconsultaespec>(); });
    registrajanela(QStringLiteral("Tfrmhistoricopaciente"), [] { return std::make_unique<Tfrmhistoricopaciente>(); });
    registrajanela(QStringLiteral("Tfrmhistoricoconsultas"), [] { return std::make_unique<Tfrmhistoricoconsultas>(); });
    registrajanela(QStringLiteral("Tfrmemissaohistorico"), [] { return std::make_unique<Tfrmemissaohistorico>(); });
    registrajanela(QStringLiteral("Tfrmprocedpaciente"), [] { return std::make_unique<Tfrmprocedpaciente>(); });
    registrajanela(QStringLiteral("Tfrmultimosproced"), [] { return std::make_unique<Tfrmultimosproced>(); });
    registrajanela(QStringLiteral("Tfrmhistorico"), [] { return std::make_unique<Tfrmhistorico>(); });
    registrajanela(QStringLiteral("Tfrmconsultahistzaltix"), [] { return std::make_unique<Tfrmconsultahistzaltix>(); });
}
