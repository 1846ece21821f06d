// Creating an installation: the database tool's password stays off every command line, and the files
// that hold passwords are readable by their owner only.
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "platform/os/settings.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

using testing_support::TestWorkspace;

namespace {

const QFile::Permissions kDono = QFile::ReadOwner | QFile::WriteOwner;

QFile::Permissions permissoes(const QString& caminho)
{
    return QFile::permissions(caminho) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// A stand-in for isql-fb that notes its command line and the password it was given, in `pasta`.
QString isqlfalso(const QString& pasta)
{
    const QString script = QDir(pasta).absoluteFilePath(QStringLiteral("isql-falso.sh"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + pasta.toUtf8() +
            "/args'\n"
            "printf '%s\\n' \"$ISC_USER:$ISC_PASSWORD\" >> '" +
            pasta.toUtf8() + "/env'\n");
    f.close();
    f.setPermissions(kDono | QFile::ExeOwner);
    return script;
}

}  // namespace

TEST(Instalacao, PasswordReachesIsqlThroughTheEnvironment)
{
    TestWorkspace ws(false);
    os::setWorkstationSetting(QStringLiteral("banco/isql"), isqlfalso(ws.dir()));
    criabancos(ws.path(QStringLiteral("dados")), QStringLiteral("1"), false, QStringLiteral("Segr3doX"));
    const QByteArray args = testing_support::readFile(ws.path(QStringLiteral("args")));
    ASSERT_FALSE(args.isEmpty()) << "the tool was not run";
    EXPECT_FALSE(args.contains("Segr3doX")) << args.constData();
    EXPECT_FALSE(args.contains("-password")) << args.constData();
    EXPECT_EQ(testing_support::readFile(ws.path(QStringLiteral("env"))), QByteArray("SYSDBA:Segr3doX\n").repeated(4));
}

// The installation tool writes config.qcf and a new estacao.ini for the owner only; a later run keeps
// the workstation's own estacao.ini as it is.
TEST(Instalacao, ToolWritesPrivateFilesAndTakesNoPasswordArgument)
{
    TestWorkspace ws(false);
    const QString ferramenta = QStringLiteral(CLINICA_BINARY_DIR "/src/app/clinica-banco");
    ASSERT_TRUE(QFile::exists(ferramenta));
    os::setWorkstationSetting(QStringLiteral("banco/isql"), isqlfalso(ws.dir()));
    const QString instalacao = ws.path(QStringLiteral("instalação"));

    const auto roda = [&](const QString& empresa, const QStringList& extra, const QString& senhaAmbiente) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
        QSettings s(estacao, QSettings::IniFormat);
        s.setValue(QStringLiteral("ftp/exigetls"), false);
    }
    const QByteArray antes = testing_support::readFile(estacao);
    const QString arquivoSenha = ws.path(QStringLiteral("senha.txt"));
    {
        QFile f(arquivoSenha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DoArquiv0\n");
    }
    const auto [rc2, saida2] = roda(QStringLiteral("2"), {QStringLiteral("--arquivo-senha"), arquivoSenha}, QString());
    ASSERT_EQ(rc2, 0) << saida2.constData();
    EXPECT_EQ(lerconfigqcf(instalacao).senha, QStringLiteral("DoArquiv0"));
    EXPECT_EQ(testing_support::readFile(estacao), antes);
    EXPECT_EQ(arquivossenhaexpostos(instalacao), QStringList{QStringLiteral("estacao.ini")})
        << "an administrator's own choice is kept, and warned about at start-up";
    EXPECT_TRUE(testing_support::readFile(ws.path(QStringLiteral("env"))).contains("SYSDBA:DoArquiv0\n"));
    EXPECT_FALSE(testing_support::readFile(ws.path(QStringLiteral("args"))).contains("DoArquiv0"));

    // A password on the command line is no longer taken.
    const auto [rc3, saida3] = roda(QStringLiteral("3"), {QStringLiteral("--senha"), QStringLiteral("x")}, QString());
    EXPECT_NE(rc3, 0);
}
