// A stop signal that comes between the two phases of a commit over two databases waits for the commit:
// the rows are in both databases, none in limbo, and the process ends with 128 + the signal.
#include "platform/db/sinais.h"
#include "platform/db/distributed.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "support/databases.h"

using namespace testing_support;

namespace {

constexpr char kPasta[] = "CLINICA_PARADA_PASTA";

QString primeira(const QString& pasta) { return pasta + QStringLiteral("/um.gdb"); }
QString segunda(const QString& pasta) { return pasta + QStringLiteral("/dois.gdb"); }

// Runs `f` on both databases of `pasta`, each attached and detached by this process.
void emcada(const QString& pasta, const std::function<void(QSqlDatabase&)>& f)
{
    for (const QString& caminho : {primeira(pasta), segunda(pasta)}) {
        {
            QSqlDatabase b =
                db::open(QStringLiteral("parada"), caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            f(b);
            b.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("parada"));
    }
}

}  // namespace

// The program's side: one row in each database, committed in two phases, then back to its event loop
// as a window's save goes back to it, where the stop ends it.
TEST(ParadaChild, CommitsOverTwoDatabases)
{
    const QString pasta = qEnvironmentVariable(kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "the program of Parada";
    db::endOnStopSignals();
    QSqlDatabase um =
        db::open(QStringLiteral("um"), primeira(pasta), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    QSqlDatabase dois =
        db::open(QStringLiteral("dois"), segunda(pasta), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    db::DistributedTransaction t({um, dois});
    for (const QSqlDatabase& b : {um, dois})
        t.execute(b, QStringLiteral("insert into parada (id) values (1)"));
    t.commit();
    QCoreApplication::exec();
}

TEST(Parada, AStopBetweenTheTwoPhasesWaitsForTheCommit)
{
    TestWorkspace ws;
    ASSERT_TRUE(QFile::copy(ws.mainDatabase(), primeira(ws.dir())));
    ASSERT_TRUE(QFile::copy(ws.mainDatabase(), segunda(ws.dir())));
    emcada(ws.dir(), [](QSqlDatabase& b) {
        db::execute(b, QStringLiteral("create table parada (id integer not null primary key)"));
    });

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPasta), ws.dir());
    // Beside what the run preloads already (the shifted clock).
    env.insert(QStringLiteral("LD_PRELOAD"),
               QStringLiteral(CLINICA_ENTREFASES) + QLatin1Char(':') + env.value(QStringLiteral("LD_PRELOAD")));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ParadaChild.*")});
    QByteArray saida;
    while (!saida.contains("preparado\n") && p.waitForReadyRead(60000))
        saida += p.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("preparado\n")) << saida.constData();
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + SIGTERM);

    emcada(ws.dir(), [](QSqlDatabase& b) {
        EXPECT_EQ(db::scalar(b, QStringLiteral("select count(*) from parada")).toInt(), 1);
        EXPECT_EQ(db::scalar(b, QStringLiteral("select count(*) from rdb$transactions where rdb$transaction_state = 1"))
                      .toInt(),
                  0)
            << "a transaction in limbo";
    });
}
