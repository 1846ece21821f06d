// The workstation program.
#include "app/janelas.h"
#include "foundation/inicio.h"
#include "platform/db/sinais.h"
#include "platform/ui/application.h"
#include "platform/ui/storedtext.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    db::endOnStopSignals();
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clinica"));
    ui::installStoredTextFilter();
    // Windows are registered before the program starts, since it opens them by class name.
    registrajanelasprograma();
    // The current working folder is passed to the start-up.
    return iniciaprograma(QDir::currentPath());
}
