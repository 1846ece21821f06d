// What reaches outside the program: the image server download, the single-instance guard and a
// Firebird server shared by several workstations.
#include "foundation/abertura.h"
#include "foundation/funcoesestacao.h"
#include "foundation/instalacao.h"
#include "foundation/princip.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/net/ftp.h"
#include "platform/os/settings.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace testing_support;

namespace {
// Writes the bytes to the path, replacing any earlier file; the ASSERT inside this void helper
// returns only from the helper, so the calling test goes on even when the open fails.
void grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}
}  // namespace

// Serves a directory through a local FTP server and drives baixaarquivoftp only through
// workstation settings; every download, good or failed, targets temp.pdf in the workspace.
TEST(ImageServer, DownloadsIntoTempPdfAndNeverLeavesAStaleOne)
{
    TestWorkspace ws(false);
    QTemporaryDir remoto;
    // A PDF header, 100000 filler bytes and the end marker, about 100 KB that must arrive byte for
    // byte.
    const QByteArray pdf = "%PDF-1.4\n% exame 123\n" + QByteArray(100000, 'x') + "\n%%EOF\n";
    grava(remoto.filePath(QStringLiteral("123.pdf")), pdf);
    grava(remoto.filePath(QStringLiteral("falso.pdf")), "<html>not a document</html>");
    FtpServer servidor(remoto.path(), QStringLiteral("quenor_imagem"), QStringLiteral("123"));
    os::setWorkstationSetting(QStringLiteral("ftpimagem/servidor"), QStringLiteral("127.0.0.1"));
    os::setWorkstationSetting(QStringLiteral("ftpimagem/porta"), servidor.port());
    os::setWorkstationSetting(QStringLiteral("ftpimagem/senha"), QStringLiteral("123"));

    const QString temp = ws.path(QStringLiteral("temp.pdf"));
    baixaarquivoftp(QStringLiteral("123.pdf"));
    EXPECT_EQ(testing_support::readFile(temp), pdf);

    struct Falha {
        const char* arquivo;
    };
    // Three refusals: a name the server does not hold, a file whose content is HTML and not a PDF,
    // and a name that climbs out of the served directory. Before each, an old document is put in
    // temp.pdf, and the failed download must remove it.
    for (const Falha& f : {Falha{"456.pdf"}, Falha{"falso.pdf"}, Falha{"../123.pdf"}}) {
        grava(temp, "%PDF old document");
        EXPECT_THROW(baixaarquivoftp(QString::fromUtf8(f.arquivo)), net::NetError) << f.arquivo;
        EXPECT_FALSE(QFile::exists(temp)) << f.arquivo << ": a stale document survived";
    }

    // After the loop temp.pdf no longer exists, so this checks that a refused login creates no
    // file at all.
    os::setWorkstationSetting(QStringLiteral("ftpimagem/senha"), QStringLiteral("999"));
    EXPECT_THROW(baixaarquivoftp(QStringLiteral("123.pdf")), net::NetError);
    EXPECT_FALSE(QFile::exists(temp));
}

// A new installation requires TLS: a server that does not offer it is refused before any login or file
// goes over the wire. Without the setting (older installations) the same server still serves.
TEST(ImageServer, RequiredTlsRefusesAPlainServer)
{
    TestWorkspace ws(false);
    QTemporaryDir remoto;
    grava(remoto.filePath(QStringLiteral("123.pdf")), "%PDF-1.4\n%%EOF\n");
    FtpServer servidor(remoto.path(), QStringLiteral("quenor_imagem"), QStringLiteral("123"));
    // Unlike the first test, the workstation ini is created here; with it the download demands TLS
    // from the plain server until ftp/exigetls is set false further down.
    ASSERT_TRUE(criaestacaoini(ws.dir()));
    os::setWorkstationSetting(QStringLiteral("ftpimagem/servidor"), QStringLiteral("127.0.0.1"));
    os::setWorkstationSetting(QStringLiteral("ftpimagem/porta"), servidor.port());
    os::setWorkstationSetting(QStringLiteral("ftpimagem/senha"), QStringLiteral("123"));
    const QString temp = ws.path(QStringLiteral("temp.pdf"));
    grava(temp, "%PDF old document");
    // Only net::TlsRefused is caught, so any other NetError escapes and fails the test; the
    // expected text names the configured host.
    try {
        baixaarquivoftp(QStringLiteral("123.pdf"));
        ADD_FAILURE() << "downloaded from a server without TLS";
    } catch (const net::TlsRefused& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("O servidor FTP 127.0.0.1 não oferece conexão segura (TLS), exigida nesta estação"));
    }
    EXPECT_FALSE(QFile::exists(temp));

    os::setWorkstationSetting(QStringLiteral("ftp/exigetls"), false);
    baixaarquivoftp(QStringLiteral("123.pdf"));
    EXPECT_EQ(testing_support::readFile(temp), QByteArray("%PDF-1.4\n%%EOF\n"));
}

// The two copies of the guard test run as child processes of this program.
TEST(InstanceGuardChild, Copy)
{
    // Without the variable the test skips, so an ordinary run of the suite passes over it; the
    // parent test sets the name and the role.
    const QString nome = qEnvironmentVariable("CLINICA_GUARD_NAME");
    if (nome.isEmpty())
        GTEST_SKIP() << "run by InstanceGuard.SecondCopyEndsAndRaisesTheFirst";
    definenomeinstancia(nome);
    const bool primeira = qEnvironmentVariable("CLINICA_GUARD_ROLE") == QLatin1String("first");
    // The first copy owns a minimized window titled with the guard name, takes the guard, and
    // checks that asking again from the same process still answers false.
    if (primeira) {
        QDialog janela;
        janela.setWindowTitle(nome);
        janela.showMinimized();
        ASSERT_FALSE(jaexecutando(true));
        EXPECT_FALSE(jaexecutando(true)) << "a copy must not find its own guard";
        // READY tells the parent the guard is held, so the second copy starts only after it; the
        // flush is needed because stdout is a pipe to the parent and would otherwise stay
        // buffered.
        std::printf("READY\n");
        std::fflush(stdout);
        QTimer poll;
        // Polled every 20 ms: the loop ends with 0 once the window is no longer minimized, or with
        // 3 after 20 s, which fails the assertion.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!janela.isMinimized())
                QCoreApplication::exit(0);
        });
        poll.start(20);
        QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
        ASSERT_EQ(QCoreApplication::exec(), 0) << "the first copy was not brought forward";
        std::printf("RAISED\n");
    } else {
        // The second copy must find the first and then see its own event loop end with 0 within 20
        // s; ENDED and RAISED are what the parent reads back.
        ASSERT_TRUE(jaexecutando(true));
        QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
        ASSERT_EQ(QCoreApplication::exec(), 0) << "the second copy did not end itself";
        std::printf("ENDED\n");
    }
    std::fflush(stdout);
}

TEST(InstanceGuard, SecondCopyEndsAndRaisesTheFirst)
{
    // The parent's process id makes the guard name belong to this run alone.
    const QString nome = QStringLiteral("clinica-guard-%1").arg(QCoreApplication::applicationPid());
    // Starts this same test program filtered to the child test, on the offscreen platform with
    // stdout and stderr merged; the ASSERT inside the lambda returns only from the lambda.
    auto inicia = [&](QProcess& p, const char* papel) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CLINICA_GUARD_NAME"), nome);
        env.insert(QStringLiteral("CLINICA_GUARD_ROLE"), QString::fromUtf8(papel));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=InstanceGuardChild.Copy")});
        ASSERT_TRUE(p.waitForStarted());
    };
    QProcess primeira, segunda;
    inicia(primeira, "first");
    QByteArray saida;
    // Reads until READY appears or 20 s pass with no output; chunks are appended because READY may
    // arrive split.
    while (!saida.contains("READY") && primeira.waitForReadyRead(20000))
        saida += primeira.readAll();
    ASSERT_TRUE(saida.contains("READY")) << saida.constData();
    inicia(segunda, "second");
    // The second copy must end first and print ENDED; then the first copy, brought forward by it,
    // must finish with exit code 0 after printing RAISED.
    ASSERT_TRUE(testing_support::ended(segunda, 30000));
    EXPECT_TRUE(segunda.readAll().contains("ENDED"));
    ASSERT_TRUE(testing_support::ended(primeira, 30000));
    saida += primeira.readAll();
    EXPECT_TRUE(saida.contains("RAISED")) << saida.constData();
    EXPECT_EQ(primeira.exitCode(), 0);
}

TEST(FirebirdServer, WorkstationsLogInThroughTheServer)
{
    // Skipped when no Firebird server is reachable; config.qcf points the workspace's prefix at
    // the server and carries its password encoded with tabelasenha.
    FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    TestWorkspace ws;
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    ScriptedUser user;
    TDM::cria(ws.dir());
    {
        Tfrmabertura janela;
        Tfrmprincipal principal;
        janela.frmprincipal = &principal;
        bool mostrou = false;
        user.onDialog[QStringLiteral("frmprincipal")] = [&](QDialog&) {
            mostrou = true;
            return QDialog::Accepted;
        };
        // Logs in as MED through the opening window, calling edusuarioExit between the two boxes
        // as leaving the user box would; the scripted user accepts the main window, which sets
        // mostrou.
        janela.show();
        child<ui::Edit>(janela, QStringLiteral("edusuario"))->setText(QStringLiteral("MED"));
        janela.edusuarioExit();
        child<ui::Edit>(janela, QStringLiteral("edsenha"))->setText(QStringLiteral("MED01"));
        janela.btentrarClick();
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(sessao().usresp, QStringLiteral("0001"));
    }
    // A second workstation sees what the first commits.
    sessao().uscodigo = QStringLiteral("MED");
    // A second connection, estacao2, to the same database path stands for another workstation; the
    // audit count it reads must rise by exactly one after gravaauditoria.
    QSqlDatabase outra =
        db::open(QStringLiteral("estacao2"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"), servidor.password());
    const int antes = db::scalar(outra, QStringLiteral("select count(*) from cAdaudit")).toInt();
    gravaauditoria(QStringLiteral("TESTE SERVIDOR"), QStringLiteral("duas estações"));
    EXPECT_EQ(db::scalar(outra, QStringLiteral("select count(*) from cAdaudit")).toInt(), antes + 1);
    // Closed and the local handle emptied before removeDatabase, since Qt's removeDatabase expects
    // no QSqlDatabase object still holding the connection.
    outra.close();
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
    // TDM is destroyed before the next cria, which must throw FalhaInicio when config.qcf holds a
    // password the server rejects.
    TDM::destroi();

    // A wrong password in config.qcf is the network message, not a crash.
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(QStringLiteral("errada"), tabelasenha()));
    EXPECT_THROW(TDM::cria(ws.dir()), FalhaInicio);
}

namespace {
// Registered as the handler for file URLs: QDesktopServices calls the abre slot by name, so the
// class needs Q_OBJECT and the moc include below; each URL received is kept in abertos.
class Abridor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertos;
public slots:
    void abre(const QUrl& url) { abertos << url; }
};
}  // namespace

TEST(Documento, OpensWithTheDesktopsProgramForItsType)
{
    Abridor abridor;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &abridor, "abre");
    abredocumento(QStringLiteral("/tmp/laudo 1.pdf"));
    // Unset before the assertions so a failing ASSERT cannot leave QDesktopServices pointing at
    // this local object after the test returns.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(abridor.abertos.size(), 1);
    EXPECT_EQ(abridor.abertos.first().toLocalFile(), QStringLiteral("/tmp/laudo 1.pdf"));
}

#include "externos_test.moc"

// The readiness check tests nothing: whatever the port is mapped to, callers go on to print.
TEST(Impressora, ReadinessAnswersTrueWithoutTesting)
{
    TestWorkspace ws(false);
    // The empty entry leaves portas/LPT1 as the workspace had it; the other two map LPT1 to a
    // device and to a queue that do not exist.
    for (const char* porta : {"", "dispositivo:/nonexistent/lp0", "fila:nao-existe"}) {
        SCOPED_TRACE(porta);
        if (*porta)
            os::setWorkstationSetting(QStringLiteral("portas/LPT1"), QString::fromLatin1(porta));
        EXPECT_TRUE(impressorapronta());
    }
}
