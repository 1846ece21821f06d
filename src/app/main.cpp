// The workstation program.
#include "foundation/inicio.h"
#include "patients/registro.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clinica"));
    registrajanelaspacientes();
    return iniciaprograma(QDir::currentPath());
}
