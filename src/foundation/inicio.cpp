#include "foundation/inicio.h"

#include "foundation/abertura.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/splash.h"
#include "foundation/temas.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <memory>

QString titulo() { return QStringLiteral("QUENOR (Atend. Clínico)"); }

int iniciaprograma(const QString& pasta)
{
    QApplication::setApplicationDisplayName(titulo());
    // A second copy raises the first and ends before it attaches the databases, which the first copy's
    // embedded engine holds.
    if (jaexecutando(true))
        return 0;
    registrajanelasfundacao();
    temas::aplica(temas::inicial());
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto splash = std::make_unique<Tfrmsplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    Tfrmabertura abertura;
    try {
        TDM::cria(pasta);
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

    // Files that hold a password should be readable by their owner only.
    if (const QStringList expostos = arquivossenhaexpostos(pasta); !expostos.isEmpty())
        ui::mensagem(avisoarquivossenha(expostos), ui::MessageKind::Warning);

    abertura.show();
    const int r = QApplication::exec();
    abertura.hide();
    TDM::destroi();
    return r;
}
