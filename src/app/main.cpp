// The workstation: splash, login window, data module, main window, message loop.
#include "foundation/abertura.h"
#include "foundation/dmbase.h"
#include "foundation/princip.h"
#include "foundation/splash.h"
#include "foundation/temas.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clinica"));
    QApplication::setApplicationDisplayName(QStringLiteral("QUENOR (Atend. Clínico)"));
    temas::aplica(temas::inicial());
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto splash = std::make_unique<Tfrmsplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    Tfrmabertura abertura;
    try {
        TDM::cria(QDir::currentPath());
    } catch (const FalhaInicio& e) {
        splash.reset();
        QApplication::restoreOverrideCursor();
        ui::mensagem(e.mensagem(), ui::MessageKind::Error);
        return 1;
    }
    Tfrmprincipal principal;
    principal.hide();
    abertura.frmprincipal = &principal;

    splash.reset();
    QApplication::restoreOverrideCursor();

    abertura.show();
    const int r = app.exec();
    TDM::destroi();
    return r;
}
