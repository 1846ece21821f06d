// The floor of the start-up: a bare Qt program that attaches the two databases the program opens
// at start (main and images, read from the same config.qcf folder layout) and shows one window.
//   bench_qtnu <main database> <images database>
#include <QApplication>
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: bench_qtnu <main database> <images database>\n");
        return 2;
    }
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
    QDialog janela;
    janela.show();
    QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    return app.exec();
}
