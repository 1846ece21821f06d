// The libraries that only some windows need (libcurl for the transfers, GStreamer for the camera,
// pxlib for the Paradox tables) are not loaded before the login window, and load and work at their
// first use.
#include "area.h"
#include "support/databases.h"
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

// What the start-up probe printed: for each step, the libraries mapped after it and its outcome.
struct Etapa {
    // Full paths of the libraries the probe listed under this step, one per "lib " line, in the
    // order printed.
    QStringList libs;
    // The last non-empty line under the step that was neither a step header nor a library; the
    // tests expect "ok".
    QString resultado;
};

// A line "etapa X" opens step X, "lib P" adds P to the current step and any other non-empty line
// sets its outcome. For example, "etapa ftp", "lib /usr/lib/libcurl.so.4", "ok" gives r["ftp"] =
// {["/usr/lib/libcurl.so.4"], "ok"}. Library lines before the first step go under the empty key,
// outcomes there are dropped, and a repeated step name adds to the same entry.
QMap<QString, Etapa> le(const QByteArray& saida)
{
    QMap<QString, Etapa> r;
    QString atual;
    for (const QByteArray& l : saida.split('\n')) {
        const QString t = QString::fromUtf8(l);
        if (t.startsWith(QLatin1String("etapa ")))
            atual = t.mid(6);
        else if (t.startsWith(QLatin1String("lib ")))
            r[atual].libs << t.mid(4);
        else if (!t.isEmpty() && !atual.isEmpty())
            r[atual].resultado = t;
    }
    return r;
}

// Only the file name after the last slash is compared, as a prefix: "libcurl" matches
// "/usr/lib/x86_64-linux-gnu/libcurl.so.4", and "libpx." keeps its dot so it matches only "libpx"
// followed by a dot.
bool mapeada(const Etapa& e, const QString& nome)
{
    for (const QString& l : e.libs)
        if (l.section(QLatin1Char('/'), -1).startsWith(nome))
            return true;
    return false;
}

}  // namespace

TEST(Arranque, LoginWindowLeavesTransferCameraAndParadoxLibrariesForTheirFirstUse)
{
    const Area ws;
    QTemporaryDir remoto;
    // 6 + 5000 = 5006 bytes, compared at the end with the copy fetched over FTP.
    const QByteArray conteudo = "laudo " + QByteArray(5000, 'x');
    {
        QFile f(remoto.filePath(QStringLiteral("laudo.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Serves the remote folder under this user and password, which the probe gets after "--ftp"
    // with the port.
    FtpServer ftp(remoto.path(), QStringLiteral("imagem"), QStringLiteral("s3nha"));
    const QString copia = ws.path(QStringLiteral("copia.pdf"));

    QProcess p;
    p.setProcessEnvironment(ws.ambiente());
    p.setWorkingDirectory(ws.dir());
    p.start(QStringLiteral(CLINICA_SONDA),
            {ws.dir(), QStringLiteral("--paradox"), ws.path(QStringLiteral("EXPORTA.DB")), QStringLiteral("--ftp"),
             QString::number(ftp.port()), QStringLiteral("imagem"), QStringLiteral("s3nha"),
             QStringLiteral("laudo.pdf"), copia, QStringLiteral("--captura")});
    // Two minutes for the whole run, server and libraries included.
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray erros = p.readAllStandardError();
    ASSERT_EQ(p.exitCode(), 0) << erros.toStdString();
    const QMap<QString, Etapa> etapas = le(p.readAllStandardOutput());

    struct Caso {
        const char* etapa;
        const char* biblioteca;
    };
    // Each step the probe ran, paired with the prefix of the library it must map, while the login
    // step must not.
    const Caso casos[] = {{"paradox", "libpx."}, {"ftp", "libcurl"}, {"captura", "libgst"}};
    ASSERT_TRUE(etapas.contains(QStringLiteral("login"))) << erros.toStdString();
    const Etapa login = etapas.value(QStringLiteral("login"));
    EXPECT_EQ(login.resultado, QStringLiteral("ok"));
    // The start itself: the Firebird client is there, the others are not.
    EXPECT_TRUE(mapeada(login, QStringLiteral("libfbclient")));
    for (const Caso& c : casos)
        EXPECT_FALSE(mapeada(login, QString::fromLatin1(c.biblioteca))) << c.biblioteca << " at the login window";

    for (const Caso& c : casos) {
        const Etapa e = etapas.value(QString::fromLatin1(c.etapa));
        EXPECT_EQ(e.resultado, QStringLiteral("ok")) << c.etapa;
        EXPECT_TRUE(mapeada(e, QString::fromLatin1(c.biblioteca))) << c.biblioteca << " after " << c.etapa;
    }
    // The file fetched over FTP must match the one written above byte for byte.
    EXPECT_EQ(readFile(copia), conteudo);
}

// Installed, the program takes its modules from ../lib/clinica beside its own folder.
TEST(Arranque, AnInstalledProgramTakesItsModulesFromBesideIt)
{
    const Area ws;
    QTemporaryDir prefixo;
    const QString programa = prefixo.filePath(QStringLiteral("bin/sonda_arranque"));
    const QString modulo = prefixo.filePath(QStringLiteral("lib/clinica/libclinica_captura.so"));
    ASSERT_TRUE(QDir().mkpath(prefixo.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(prefixo.filePath(QStringLiteral("lib/clinica"))));
    // The probe in prefix/bin and the capture module in prefix/lib/clinica mimic the installed
    // layout.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CLINICA_SONDA), programa));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CLINICA_MODULO_CAPTURA), modulo));

    QProcess p;
    p.setProcessEnvironment(ws.ambiente());
    p.setWorkingDirectory(ws.dir());
    p.start(programa, {ws.dir(), QStringLiteral("--captura")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const Etapa e = le(p.readAllStandardOutput()).value(QStringLiteral("captura"));
    EXPECT_EQ(e.resultado, QStringLiteral("ok"));
    // The canonical path resolves any symbolic link in the temporary folder's path, so it can
    // equal the path the probe lists.
    EXPECT_TRUE(e.libs.contains(QFileInfo(modulo).canonicalFilePath())) << e.libs.join(QLatin1Char(' ')).toStdString();
}
