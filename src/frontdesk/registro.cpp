#include "frontdesk/registro.h"

#include "foundation/janelas.h"
#include "frontdesk/agencon.h"
#include "frontdesk/altdesc.h"
#include "frontdesk/cdreq.h"
#include "frontdesk/confcons.h"
#include "frontdesk/consagendada.h"
#include "frontdesk/consclex.h"
#include "frontdesk/consultasreq.h"
#include "frontdesk/preconsulta.h"
#include "frontdesk/receitav2.h"
#include "frontdesk/remarcons.h"
#include "frontdesk/resatdcl.h"
#include "frontdesk/rlmvexcs.h"
#include "frontdesk/ultreq.h"

void registrajanelasrecepcao()
{
    registrajanela(QStringLiteral("Tfrmagendaconsulta"), [] { return std::make_unique<Tfrmagendaconsulta>(); });
    registrajanela(QStringLiteral("Tfrmconfirmaconsulta"), [] { return std::make_unique<Tfrmconfirmaconsulta>(); });
    registrajanela(QStringLiteral("Tfrmremarcarconsulta"), [] { return std::make_unique<Tfrmremarcarconsulta>(); });
    registrajanela(QStringLiteral("Tfrmcadconsultaagendada"),
                   [] { return std::make_unique<Tfrmcadconsultaagendada>(); });
    registrajanela(QStringLiteral("Tfrmcadrequisicao"), [] { return std::make_unique<Tfrmcadrequisicao>(); });
    registrajanela(QStringLiteral("TFrmconsultagrupoexames"),
                   [] { return std::make_unique<TFrmconsultagrupoexames>(); });
    registrajanela(QStringLiteral("TFrmconsultapostocoleta"),
                   [] { return std::make_unique<TFrmconsultapostocoleta>(); });
    registrajanela(QStringLiteral("TFrmconsultaserv"), [] { return std::make_unique<TFrmconsultaserv>(); });
    registrajanela(QStringLiteral("Tfrmpreconsulta"), [] { return std::make_unique<Tfrmpreconsulta>(); });
    registrajanela(QStringLiteral("Tfrmresumoatendclinico"), [] { return std::make_unique<Tfrmresumoatendclinico>(); });
    registrajanela(QStringLiteral("Tfrmalterardescricaoconsulta"),
                   [] { return std::make_unique<Tfrmalterardescricaoconsulta>(); });
    registrajanela(QStringLiteral("Tfrmreceitavisualizar2"), [] { return std::make_unique<Tfrmreceitavisualizar2>(); });
    registrajanela(QStringLiteral("Tfrmultrequisicoes"), [] { return std::make_unique<Tfrmultrequisicoes>(); });
    registrajanela(QStringLiteral("Tfrmrelmovexameconsulta"),
                   [] { return std::make_unique<Tfrmrelmovexameconsulta>(); });
    registrajanela(QStringLiteral("TFrmconsultaclassifexames"),
                   [] { return std::make_unique<TFrmconsultaclassifexames>(); });
}
