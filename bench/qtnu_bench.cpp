// The floor of the start-up: a plain Qt program that does what the program must do before its login
// window, and no more: the application titled, the busy pointer, a splash window painted at once, the
// single-instance guard (a lock file and a local server), the main and image databases attached
// (their paths read from the same config.qcf folder layout), a hidden main window, then the login
// window shown by the message loop. It links what those steps need: Qt Widgets, Sql and Network.
//   bench_qtnu <main database> <images database>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLocalServer>
#include <QLockFile>
#include <QPixmap>
#include <QSplashScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clinica-piso"));
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: bench_qtnu <main database> <images database>\n");
        return 2;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPixmap figura(400, 200);
    figura.fill(Qt::white);
    QSplashScreen splash(figura);
    splash.showMessage(QStringLiteral("Aguarde Acesso ao Aplicativo......"));
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    QDialog login;
    auto* lay = new QVBoxLayout(&login);
    lay->addWidget(new QLabel(QStringLiteral("Usuário"), &login));
    for (int i = 1; i <= 2; ++i) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QString::number(i));
        db.setDatabaseName(a.at(i));
        db.setUserName(qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")));
        db.setPassword(qEnvironmentVariable("ISC_PASSWORD", QStringLiteral("masterkey")));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            return 1;
        }
    }
    QDialog principal;
    principal.hide();
    splash.close();
    QApplication::restoreOverrideCursor();

    // The single-instance guard, as the login window's activation runs it.
    const QString chave = QStringLiteral("clinica-piso-") + QString::number(QCoreApplication::applicationPid());
    QLockFile trava(QDir::temp().absoluteFilePath(chave + QStringLiteral(".lock")));
    trava.tryLock(0);
    QLocalServer servidor;
    servidor.listen(chave);

    login.show();
    QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    return app.exec();
}
