#include "consultation/registro.h"

#include "consultation/editacons3.h"
#include "foundation/janelas.h"

void registrajanelasconsulta()
{
    registrajanela(QStringLiteral("Tfrmeditaconsulta3"), [] { return std::make_unique<Tfrmeditaconsulta3>(); });
}
