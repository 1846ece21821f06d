#include "imaging/registro.h"

#include "foundation/janelas.h"
#include "imaging/capturavideograbber.h"

void registrajanelasimagem()
{
    registrajanela(QStringLiteral("Tcapturavideograbber"), [] { return std::make_unique<Tcapturavideograbber>(); });
}
