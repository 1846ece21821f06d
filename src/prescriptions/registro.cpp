/*
 * Binds each prescription window's class name to a factory through registrajanela, so that an
 * opener can ask for a window by that string. Each of the thirteen calls registers one name, and
 * each name matches the class its lambda builds with the default constructor.
 */
#include "prescriptions/registro.h"

#include "foundation/janelas.h"
#include "prescriptions/atestados.h"
#include "prescriptions/cdreceit.h"
#include "prescriptions/cdrecpdf.h"
#include "prescriptions/conmdrec.h"
#include "prescriptions/consexmedico.h"
#include "prescriptions/consmdrc.h"
#include "prescriptions/consrece.h"
#include "prescriptions/examesusuais.h"
#include "prescriptions/gerareceitadigital.h"
#include "prescriptions/mdreceit.h"
#include "prescriptions/receita.h"
#include "prescriptions/receitaoculos.h"
#include "prescriptions/receitav.h"

void registrajanelasreceitas()
{
    // The lambda builds a new window on every call, so each opening gets its own instance instead
    // of a shared one.
    registrajanela(QStringLiteral("Tfrmreceita"), [] { return std::make_unique<Tfrmreceita>(); });
    registrajanela(QStringLiteral("TFrmconsultareceita"), [] { return std::make_unique<TFrmconsultareceita>(); });
    registrajanela(QStringLiteral("Tfrmcadreceitas"), [] { return std::make_unique<Tfrmcadreceitas>(); });
    registrajanela(QStringLiteral("TFrmconsultamedreceituario"),
                   [] { return std::make_unique<TFrmconsultamedreceituario>(); });
    registrajanela(QStringLiteral("Tfrmmedreceituario"), [] { return std::make_unique<Tfrmmedreceituario>(); });
    registrajanela(QStringLiteral("Tfrmconmedreceituario"), [] { return std::make_unique<Tfrmconmedreceituario>(); });
    registrajanela(QStringLiteral("Tfrmatestados"), [] { return std::make_unique<Tfrmatestados>(); });
    registrajanela(QStringLiteral("Tfrmexamesusuais"), [] { return std::make_unique<Tfrmexamesusuais>(); });
    registrajanela(QStringLiteral("TFrmconsultaexamemedico"),
                   [] { return std::make_unique<TFrmconsultaexamemedico>(); });
    registrajanela(QStringLiteral("Tfrmreceitaoculos"), [] { return std::make_unique<Tfrmreceitaoculos>(); });
    registrajanela(QStringLiteral("Tfrmgerareceitadigital"), [] { return std::make_unique<Tfrmgerareceitadigital>(); });
    registrajanela(QStringLiteral("Tfrmcadrecpdf"), [] { return std::make_unique<Tfrmcadrecpdf>(); });
    // The viewer of earlier prescriptions, registered like the rest and reached by the same string
    // lookup.
    registrajanela(QStringLiteral("Tfrmreceitavisualizar"), [] { return std::make_unique<Tfrmreceitavisualizar>(); });
}
