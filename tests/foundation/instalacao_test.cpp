// Creating an installation: the database tool's password stays off every command line, and the files
// that hold passwords are readable by their owner only.
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "isqlfalso.h"
#include "platform/os/settings.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

using testing_support::TestWorkspace;

namespace {

// Owner read and write only; permissoes strips the User bits so a file's mode can be compared with
// this directly.
const QFile::Permissions kDono = QFile::ReadOwner | QFile::WriteOwner;

QFile::Permissions permissoes(const QString& caminho)
{
    // QFile::permissions also reports the running user's own access in the User flags; masking
    // them leaves the owner, group and other bits, so a 0600 file yields exactly kDono.
    return QFile::permissions(caminho) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

}  // namespace

TEST(Instalacao, PasswordReachesIsqlThroughTheEnvironment)
{
    TestWorkspace ws(false);
    // The workstation setting banco/isql names the database tool to run; pointing it at the fake
    // script lets the test read what the tool was given.
    os::setWorkstationSetting(QStringLiteral("banco/isql"), isqlfalso(ws.dir()));
    criabancos(ws.path(QStringLiteral("dados")), QStringLiteral("1"), false, QStringLiteral("Segr3doX"));
    const QByteArray args = testing_support::readFile(ws.path(QStringLiteral("args")));
    ASSERT_FALSE(args.isEmpty()) << "the tool was not run";
    EXPECT_FALSE(args.contains("Segr3doX")) << args.constData();
    EXPECT_FALSE(args.contains("-password")) << args.constData();
    // The fake appends one ISC_USER:ISC_PASSWORD line per run, so four identical lines mean the
    // tool ran four times, each with user SYSDBA and the password only in its environment.
    EXPECT_EQ(testing_support::readFile(ws.path(QStringLiteral("env"))), QByteArray("SYSDBA:Segr3doX\n").repeated(4));
}

// The installation tool writes config.qcf and a new estacao.ini for the owner only; a later run keeps
// the workstation's own estacao.ini as it is.
TEST(Instalacao, ToolWritesPrivateFilesAndTakesNoPasswordArgument)
{
    TestWorkspace ws(false);
    // CLINICA_BINARY_DIR is a build-time definition, so the test runs the tool from the same build
    // tree.
    const QString ferramenta = QStringLiteral(CLINICA_BINARY_DIR "/src/app/clinica-banco");
    ASSERT_TRUE(QFile::exists(ferramenta));
    os::setWorkstationSetting(QStringLiteral("banco/isql"), isqlfalso(ws.dir()));
    const QString instalacao = ws.path(QStringLiteral("instalação"));

    // roda runs the tool for one company code with ISC_PASSWORD set in its environment, and
    // returns its exit code with stdout and stderr merged.
    const auto roda = [&](const QString& empresa, const QStringList& extra, const QString& senhaAmbiente) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An empty senhaAmbiente still sets the variable, to an empty value; the second and third
        // runs pass one, so their password must come from elsewhere.
        env.insert(QStringLiteral("ISC_PASSWORD"), senhaAmbiente);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(ws.dir());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(ferramenta, QStringList{QStringLiteral("--prefixo"), ws.path(QStringLiteral("dados")),
                                        QStringLiteral("--empresa"), empresa, QStringLiteral("--config"), instalacao} +
                                extra);
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), p.readAll());
    };

    const auto [rc, saida] = roda(QStringLiteral("1"), {}, QStringLiteral("Amb1ente"));
    ASSERT_EQ(rc, 0) << saida.constData();
    const QString config = instalacao + QStringLiteral("/config.qcf");
    const QString estacao = instalacao + QStringLiteral("/estacao.ini");
    EXPECT_EQ(permissoes(config), kDono);
    EXPECT_EQ(permissoes(estacao), kDono);
    EXPECT_EQ(lerconfigqcf(instalacao).senha, QStringLiteral("Amb1ente"));
    EXPECT_EQ(lerconfigqcf(instalacao).servidor, ws.path(QStringLiteral("dados")));
    EXPECT_TRUE(QSettings(estacao, QSettings::IniFormat).value(QStringLiteral("ftp/exigetls")).toBool())
        << "a new installation requires TLS for its transfers";
    for (const char* chave : {"laudoweb/exigetls", "anexosweb/exigetls"})
        EXPECT_TRUE(QSettings(estacao, QSettings::IniFormat).value(QLatin1String(chave)).toBool())
            << chave << ": a new installation publishes to the web databases over TLS only";
    EXPECT_TRUE(arquivossenhaexpostos(instalacao).isEmpty());
    EXPECT_FALSE(testing_support::readFile(ws.path(QStringLiteral("args"))).contains("Amb1ente"));

    // The password from a file of the owner's; the workstation's settings survive the second run.
    QFile::setPermissions(estacao, kDono | QFile::ReadOther);
    {
        // The inner scope ends the QSettings so its change is written to disk before the file's
        // bytes are taken as antes.
        QSettings s(estacao, QSettings::IniFormat);
        s.setValue(QStringLiteral("ftp/exigetls"), false);
    }
    const QByteArray antes = testing_support::readFile(estacao);
    const QString arquivoSenha = ws.path(QStringLiteral("senha.txt"));
    {
        QFile f(arquivoSenha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written with a newline, yet config.qcf must then hold DoArquiv0 without it, so the tool
        // drops the line end when reading the file.
        f.write("DoArquiv0\n");
    }
    // Company 2 with an empty ISC_PASSWORD: the password can only come from the file named by
    // --arquivo-senha.
    const auto [rc2, saida2] = roda(QStringLiteral("2"), {QStringLiteral("--arquivo-senha"), arquivoSenha}, QString());
    ASSERT_EQ(rc2, 0) << saida2.constData();
    EXPECT_EQ(lerconfigqcf(instalacao).senha, QStringLiteral("DoArquiv0"));
    // The byte-for-byte match shows the second run left the existing estacao.ini as it was,
    // exigetls=false included.
    EXPECT_EQ(testing_support::readFile(estacao), antes);
    // The ReadOther bit set above survives the run, so the file is still reported.
    EXPECT_EQ(arquivossenhaexpostos(instalacao), QStringList{QStringLiteral("estacao.ini")})
        << "an administrator's own choice is kept, and warned about at start-up";
    // contains rather than equality, because env gathers a line per run of the fake tool across
    // both runs.
    EXPECT_TRUE(testing_support::readFile(ws.path(QStringLiteral("env"))).contains("SYSDBA:DoArquiv0\n"));
    EXPECT_FALSE(testing_support::readFile(ws.path(QStringLiteral("args"))).contains("DoArquiv0"));

    // A password on the command line is no longer taken.
    const auto [rc3, saida3] = roda(QStringLiteral("3"), {QStringLiteral("--senha"), QStringLiteral("x")}, QString());
    EXPECT_NE(rc3, 0);
}

namespace {

// The files below `pasta` that a process of the machine holds open.
QStringList abertosSob(const QString& pasta)
{
    // Each /proc/<pid>/fd entry is a symlink to a file that process holds open; Files | System
    // also lists entries whose targets are not regular files.
    QStringList r;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
        for (const QFileInfo& fd :
             QDir(QStringLiteral("/proc/") + pid + QStringLiteral("/fd")).entryInfoList(QDir::Files | QDir::System))
            if (fd.symLinkTarget().startsWith(pasta))
                r << pid + QStringLiteral(": ") + fd.symLinkTarget();
    return r;
}

}  // namespace

// The database tool stopped part-way (Ctrl+C, the terminal closed, killed), with the main database made
// and the image database under way, leaves no database in place and no creation running; the next run,
// as scripts/run.sh makes it, brings up a working installation. A complete database is then kept and
// refused.
TEST(Instalacao, ACreationStoppedPartWayIsMadeWholeByTheNextRun)
{
    const QString ferramenta = QStringLiteral(CLINICA_BINARY_DIR "/src/app/clinica-banco");
    for (const int sinal : {SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(sinal);
        TestWorkspace ws(false);
        const QString dados = ws.path(QStringLiteral("dados"));
        const QString instalacao = ws.path(QStringLiteral("instalacao"));
        const CaminhosBanco bancos = caminhosbanco(dados, QStringLiteral("1"));
        // The four databases one installation creates, checked by name after each run.
        const QStringList todos = {bancos.bdqhm, bancos.bdqhmimg, bancos.bdqrv, bancos.bdqrvalmx};
        const QStringList args = {QStringLiteral("--prefixo"),
                                  dados,
                                  QStringLiteral("--empresa"),
                                  QStringLiteral("1"),
                                  QStringLiteral("--demo"),
                                  QStringLiteral("--config"),
                                  instalacao};

        // With esperaNaImagem the fake tool keeps the image database's file open and sleeps, so
        // the creation stalls at that step.
        os::setWorkstationSetting(QStringLiteral("banco/isql"), isqlfalso(ws.dir(), true));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(ferramenta, args);
        ASSERT_TRUE(p.waitForStarted());
        QElapsedTimer t;
        t.start();
        // Waits until the image database's .tmp file appears, 60 s pass or the tool ends;
        // waitForFinished(10) also serves as the 10 ms pause between checks.
        while (!QFile::exists(bancos.bdqhmimg + QStringLiteral(".tmp")) && t.elapsed() < 60000 &&
               !p.waitForFinished(10)) {
        }
        // Still running here means the signal lands mid-creation, with the main database done and
        // the image one under way.
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().constData();
        ::kill(pid_t(p.processId()), sinal);
        ASSERT_TRUE(p.waitForFinished(20000));
        // SIGKILL cannot be caught, so only the other signals must end in a normal exit with code
        // 128 + signal, e.g. 130 for SIGINT (2) and 129 for SIGHUP (1).
        if (sinal != SIGKILL) {
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 128 + sinal);
        }
        for (const QString& banco : todos)
            EXPECT_FALSE(QFile::exists(banco)) << banco.toStdString();
        EXPECT_FALSE(QFile::exists(instalacao + QStringLiteral("/config.qcf")));
        t.restart();
        QStringList abertos;
        // Polls for up to 10 s until no process holds a file under dados, which needs the sleeping
        // fake tool to be gone as well.
        while (!(abertos = abertosSob(dados)).isEmpty() && t.elapsed() < 10000)
            QThread::msleep(20);
        EXPECT_TRUE(abertos.isEmpty()) << "the creation goes on: " << abertos.join(' ').toStdString();

        // The second run uses the real isql-fb, so the databases it makes must be usable below.
        os::setWorkstationSetting(QStringLiteral("banco/isql"), QStringLiteral("isql-fb"));
        p.start(ferramenta, args);
        ASSERT_TRUE(p.waitForFinished(300000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().constData();
        for (const QString& banco : todos) {
            EXPECT_TRUE(QFile::exists(banco)) << banco.toStdString();
            EXPECT_FALSE(QFile::exists(banco + QStringLiteral(".tmp"))) << banco.toStdString();
        }
        // Opening the installation through TDM and finding exactly one ADM row shows the remade
        // databases hold their data.
        TDM::cria(instalacao);
        EXPECT_EQ(testing_support::firstRow(DM().bdqhm(),
                                            QStringLiteral("select count(*) as n from cadusu where us_codigo = 'ADM'"))
                      .value(QStringLiteral("n"))
                      .toInt(),
                  1);
        TDM::destroi();

        // Runs once, in the last case, after a complete installation exists.
        if (sinal == SIGKILL) {
            // Without its config.qcf the installation is made again: the databases it has are refused.
            const QByteArray antes = testing_support::readFile(bancos.bdqhm);
            ASSERT_TRUE(QFile::remove(instalacao + QStringLiteral("/config.qcf")));
            p.start(ferramenta, args);
            ASSERT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 1);
            EXPECT_TRUE(p.readAll().contains("database exists: " + bancos.bdqhm.toUtf8()));
            EXPECT_EQ(testing_support::readFile(bancos.bdqhm), antes);
        }
    }
}
