#include "platform/ui/application.h"

#include "platform/ui/dialogs.h"

#include <QSqlDatabase>
#include <exception>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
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
