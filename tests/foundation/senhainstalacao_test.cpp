// The installation tool and passwords that config.qcf cannot hold: refused before any database or
// file is made, never written with characters silently dropped.
#include "foundation/regras/configqcf.h"
#include "isqlfalso.h"
#include "platform/os/settings.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

using testing_support::TestWorkspace;

namespace {

struct Execucao {
    int codigo = -1;
    QByteArray erro;
};

// The real tool (with the database tool the workstation settings name), the password from the environment or from a
// file.
Execucao criainstalacao(const TestWorkspace& ws, const QString& senha, bool porarquivo)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList args{QStringLiteral("--prefixo"), ws.path(QStringLiteral("dados")), QStringLiteral("--config"),
                     ws.path(QStringLiteral("instalacao"))};
    if (porarquivo) {
        QFile f(ws.path(QStringLiteral("senha.txt")));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(senha.toUtf8() + "\n");
        args << QStringLiteral("--arquivo-senha") << f.fileName();
        env.remove(QStringLiteral("ISC_PASSWORD"));
    } else {
        env.insert(QStringLiteral("ISC_PASSWORD"), senha);
    }
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(ws.dir());
    p.start(QStringLiteral(CLINICA_BINARY_DIR "/src/app/clinica-banco"), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

QStringList arquivos(const QString& pasta)
{
    QStringList r;
    for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        r << it.next();
    return r;
}

}  // namespace

TEST(SenhaInstalacao, CharacterTheCodeTableLacksIsRefusedAndNothingIsWritten)
{
    const struct {
        const char* senha;
        bool porarquivo;
    } casos[] = {
        {"s3nh@#Forte!", false},
        {"s3nh@#Forte!", true},
        {"senha forte", false},
        {"Se\xC3\xB1or1", false},  // a character single-byte text holds, the code table does not
        {"", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.senha) + (c.porarquivo ? " (file)" : " (environment)"));
        TestWorkspace ws(false);
        const Execucao e = criainstalacao(ws, QString::fromUtf8(c.senha), c.porarquivo);
        EXPECT_NE(e.codigo, 0);
        EXPECT_TRUE(e.erro.contains("password")) << e.erro.constData();
        EXPECT_TRUE(e.erro.contains("nothing was written")) << e.erro.constData();
        EXPECT_TRUE(arquivos(ws.path(QStringLiteral("dados"))).isEmpty()) << "no database is created";
        EXPECT_TRUE(arquivos(ws.path(QStringLiteral("instalacao"))).isEmpty()) << "no config.qcf, no estacao.ini";
    }

    // Letters and digits are written and read back whole (the database tool stood in for by one that
    // succeeds: creating real databases is covered elsewhere).
    TestWorkspace ws(false);
    os::setWorkstationSetting(QStringLiteral("banco/isql"), isqlfalso(ws.dir()));
    const Execucao e = criainstalacao(ws, QStringLiteral("s3nhaForte9"), false);
    ASSERT_EQ(e.codigo, 0) << e.erro.constData();
    EXPECT_EQ(lerconfigqcf(ws.path(QStringLiteral("instalacao"))).senha, QStringLiteral("s3nhaForte9"));
}

TEST(SenhaInstalacao, StartUpFileIsNeverWrittenWithADroppedCharacter)
{
    TestWorkspace ws(false);
    EXPECT_THROW(gravaconfigqcf(ws.dir(), ws.dir(), QStringLiteral("s3nh@#Forte!"), false), std::runtime_error);
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("config.qcf"))));
    EXPECT_TRUE(problemaconfigqcf(ws.dir(), QStringLiteral("Abc09xyZ")).isEmpty());
}
