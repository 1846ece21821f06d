#include "imaging/registro.h"

#include "foundation/janelas.h"
#include "imaging/capturavideograbber.h"
#include "imaging/editor.h"

void registrajanelasimagem()
{
    registrajanela(QStringLiteral("Tcapturavideograbber"), [] { return std::make_unique<Tcapturavideograbber>(); });
    registrajanela(QStringLiteral("Tfrmeditor"), [] { return std::make_unique<Tfrmeditor>(); });
    registrajanela(QStringLiteral("Tfrmeditorreceita"), [] { return std::make_unique<Tfrmeditorreceita>(); });
}
