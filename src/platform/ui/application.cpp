#include "platform/ui/application.h"

#include "platform/ui/atalho.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keyfilter.h"
#include "platform/ui/limite.h"

#include <QMouseEvent>
#include <QShortcutEvent>

#include <QSqlDatabase>
#include <exception>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        // A button pressed by a key or a click first takes the focus, so the field being left runs its
        // exit; when the exit refuses, the press is dropped here.
        switch (event->type()) {
        case QEvent::Shortcut:
            if (detalhe::trataatalho(receiver, static_cast<QShortcutEvent*>(event)))
                return true;
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            if (detalhe::teclaDeEdicao(receiver, event) || detalhe::antesDaEntrada(receiver, event))
                return true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (detalhe::tratapressao(receiver, static_cast<QMouseEvent*>(event)))
                return true;
            break;
        default:
            break;
        }
        const detalhe::EntradaLimitada limite(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportFailure(QString::fromUtf8(e.what()));
    } catch (...) {
        reportFailure(QString());
    }
    return false;
}

void reportFailure(const QString& text)
{
    // A transaction guard rolls back as the exception leaves its scope; a transaction begun without
    // one would still hold its locks against the other workstations.
    for (const QString& nome : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isValid() && db.isOpen())
            db.rollback();
    }
    QString m = QStringLiteral("Operação não realizada !");
    if (!text.trimmed().isEmpty())
        m += QStringLiteral("\n\n") + text.trimmed();
    mensagem(m, MessageKind::Error);
}

}  // namespace ui
