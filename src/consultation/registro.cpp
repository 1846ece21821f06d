/*
 * Registers each consultation window's class name with a factory that builds a new instance each
 * time, so a window asked for by that name is created on demand. registrajanelasconsulta has to
 * run before any of these names is opened.
 */
#include "consultation/registro.h"

#include "consultation/edconof/edconof.h"
#include "consultation/editacons3.h"
#include "consultation/editacons4.h"
#include "consultation/editaconsobs.h"
#include "consultation/editaconsultadunar.h"
#include "consultation/editaconsultaexibir.h"
#include "consultation/editcons/editcons.h"
#include "consultation/histclinica.h"
#include "foundation/janelas.h"

void registrajanelasconsulta()
{
    registrajanela(QStringLiteral("Tfrmeditaconsulta3"), [] { return std::make_unique<Tfrmeditaconsulta3>(); });
    registrajanela(QStringLiteral("Tfrmeditaconsulta"), [] { return std::make_unique<Tfrmeditaconsulta>(); });
    registrajanela(QStringLiteral("Tfrmeditaconsulta4"), [] { return std::make_unique<Tfrmeditaconsulta4>(); });
    registrajanela(QStringLiteral("Tfrmeditaconsultaof"), [] { return std::make_unique<Tfrmeditaconsultaof>(); });
    registrajanela(QStringLiteral("Tfrmeditaconsultaobs"), [] { return std::make_unique<Tfrmeditaconsultaobs>(); });
    registrajanela(QStringLiteral("Tfrmhistoriaclinica"), [] { return std::make_unique<Tfrmhistoriaclinica>(); });
    registrajanela(QStringLiteral("Tfrmeditaconsultadunar"), [] { return std::make_unique<Tfrmeditaconsultadunar>(); });
    // The key is the exact string used for lookup, spelled as the class is, so callers must use
    // the same spelling.
    registrajanela(QStringLiteral("Tfrmeditacontasultaexibir"),
                   [] { return std::make_unique<Tfrmeditacontasultaexibir>(); });
}
