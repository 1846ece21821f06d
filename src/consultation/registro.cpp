#include "consultation/registro.h"

#include "consultation/editacons4.h"
#include "foundation/janelas.h"

void registrajanelasconsulta()
{
    registrajanela(QStringLiteral("Tfrmeditaconsulta4"), [] { return std::make_unique<Tfrmeditaconsulta4>(); });
}
