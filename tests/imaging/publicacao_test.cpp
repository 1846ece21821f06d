// "Enviar p/Internet" of the video report desk on the KELTA installation: the report of requisition
// 000001, exam 0010, exported to PDF, uploaded to an FTP server (pyftpdlib) and registered in a MariaDB
// server, both started on loopback for each test, then marked as published.
#include "imaging/regras/publicacao.h"
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "laudofixture.h"
#include "platform/text/dates.h"
#include "support/servers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <map>
#include <memory>

namespace {

using testing_support::child;
using testing_support::readFile;

// Account, database and FTP folder are shared by the servers below, the workstation settings and
// the session. Both sides read them from here, so a change here reaches both.
const QString kPubUsuario = QStringLiteral("wwquen");
const QString kPubSenha = QStringLiteral("s3nh4-web");
const QString kPubBanco = QStringLiteral("vadedaz_ovevodi");
const QString kPubPasta = QStringLiteral("public_html/kelta/grid_cdlaudo/files");

// Stops a server process. It returns at once if the process is not running, so para() followed by
// the destructor is harmless. Otherwise it asks the process to end and waits up to 20 seconds;
// only then does it kill it and wait 5 more.
void paraprocesso(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// A write-enabled pyftpdlib server whose root holds the web host's folder.
class FtpPublicacao {
public:
    // The upload folder is created under the root before the server starts, so an upload into
    // kPubPasta finds it. startOnFreePort gets a lambda that builds the arguments for a port p and
    // returns the port used. -w allows writes, -i binds to loopback, -d sets the root, and -u/-P
    // set the single login.
    explicit FtpPublicacao(const QString& raiz)
    {
        QDir().mkpath(raiz + QLatin1Char('/') + kPubPasta);
        // Merged channels keep the server's output in one stream.
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_porta = testing_support::startOnFreePort(m_p, QStringLiteral("/usr/bin/python3"), [&](int p) {
            return QStringList{QStringLiteral("-m"), QStringLiteral("pyftpdlib"),
                               QStringLiteral("-D"), QStringLiteral("-w"),
                               QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                               QStringLiteral("-p"), QString::number(p),
                               QStringLiteral("-d"), raiz,
                               QStringLiteral("-u"), kPubUsuario,
                               QStringLiteral("-P"), kPubSenha};
        });
    }
    // The server stops when the fixture member goes away, after each test.
    ~FtpPublicacao() { paraprocesso(m_p); }
    int porta() const { return m_porta; }

private:
    QProcess m_p;
    int m_porta = 0;
};

// A certificate authority made for the test, and server certificates it signs.
class AutoridadeTeste {
public:
    // Makes a self-signed CA in the temporary folder, with an unencrypted key (-nodes), valid for
    // 30 days. Every certificate made by certificado is signed by it, and ca() is the file clients
    // are given to trust.
    AutoridadeTeste()
    {
        openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), caminho(QStringLiteral("ca.key")),
                 QStringLiteral("-out"), ca(), QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=AC de teste")});
    }
    QString ca() const { return caminho(QStringLiteral("ca.pem")); }
    // A certificate and key for `nome` ("IP:127.0.0.1", "DNS:outro.exemplo"): the certificate's path; the
    // key is beside it with ".key".
    QString certificado(const QString& arquivo, const QString& nome)
    {
        const QString base = caminho(arquivo);
        QFile ext(base + QStringLiteral(".ext"));
        // A file that cannot be opened or written throws, so openssl never runs without its
        // extension file.
        if (!ext.open(QIODevice::WriteOnly) ||
            ext.write(("basicConstraints=CA:FALSE\nsubjectAltName=" + nome + "\n").toUtf8()) < 0)
            throw std::runtime_error("cannot write the extensions");
        // Closing flushes the extensions before openssl reads the file.
        ext.close();
        // The request and its key are made first. The key is written as base.key, which
        // MariadbPublicacao finds by swapping ".pem" for ".key".
        openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                 QStringLiteral("-keyout"), base + QStringLiteral(".key"), QStringLiteral("-out"),
                 base + QStringLiteral(".csr"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=") + nome.section(QLatin1Char(':'), 1)});
        // The CA signs the request. -CAcreateserial creates the serial file on the first signature
        // and uses it afterwards, so certificates from one CA get distinct serials.
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), base + QStringLiteral(".csr"),
                 QStringLiteral("-CA"), ca(), QStringLiteral("-CAkey"), caminho(QStringLiteral("ca.key")),
                 QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), base + QStringLiteral(".pem"),
                 QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-extfile"), ext.fileName()});
        return base + QStringLiteral(".pem");
    }

private:
    QString caminho(const QString& nome) const { return m_dir.filePath(nome); }
    // Runs openssl with merged output and a limit of 60 seconds. A time-out or a non-zero exit
    // throws with the tool's output in the message.
    static void openssl(const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"), args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            throw std::runtime_error("openssl failed: " + p.readAll().toStdString());
    }
    // The CA and every certificate live in this folder, which is removed with the object, so the
    // files exist only while the fixture does.
    QTemporaryDir m_dir;
};

// A MariaDB server on a data folder of its own, with the publishing account and its table; with a
// certificate (its key beside it, ".key" for ".pem") it offers TLS and the account requires it.
class MariadbPublicacao {
public:
    // Set-up order: mariadb-install-db creates the data folder, mariadbd starts on a free port,
    // the code waits for the socket, then root creates the database, account and table through
    // that socket. A certificate turns TLS on. ca is kept only so linhas() can trust the server.
    explicit MariadbPublicacao(const QString& pasta, const QString& certificado = QString(),
                               const QString& ca = QString())
        : m_pasta(pasta), m_ca(ca)
    {
        const QString dados = pasta + QStringLiteral("/dados");
        QProcess init;
        init.setProcessChannelMode(QProcess::MergedChannels);
        init.start(QStringLiteral("mariadb-install-db"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dados,
                    QStringLiteral("--user=root"), QStringLiteral("--skip-test-db"),
                    QStringLiteral("--auth-root-authentication-method=socket"),
                    // Servers set up at once must not share the system's temporary folder.
                    QStringLiteral("--tmpdir=") + pasta});
        // A two-minute time-out or a non-zero exit throws with the tool's output.
        if (!init.waitForFinished(120000) || init.exitCode() != 0)
            throw std::runtime_error("mariadb-install-db failed: " + init.readAll().toStdString());
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        // The empty QString is a placeholder for the port option. It must stay the only empty
        // entry, since indexOf below finds it by value.
        QStringList args{QStringLiteral("--no-defaults"),
                         QStringLiteral("--datadir=") + dados,
                         QStringLiteral("--user=root"),
                         QStringLiteral("--socket=") + socket(),
                         QString(),
                         QStringLiteral("--bind-address=127.0.0.1"),
                         QStringLiteral("--skip-name-resolve"),
                         QStringLiteral("--pid-file=") + pasta + QStringLiteral("/m.pid"),
                         QStringLiteral("--tmpdir=") + pasta,
                         QStringLiteral("--innodb-buffer-pool-size=16M"),
                         QStringLiteral("--skip-log-bin")};
        // The key path comes from the certificate path: chopped(4) drops ".pem", so
        // ".../proprio.pem" gives ".../proprio.key".
        if (!certificado.isEmpty())
            args << QStringLiteral("--ssl-cert=") + certificado
                 << QStringLiteral("--ssl-key=") + certificado.chopped(4) + QStringLiteral(".key");
        const qsizetype porta = args.indexOf(QString());
        // Each call of the lambda overwrites the same slot, so retries on other ports never grow
        // the list.
        m_porta = testing_support::startOnFreePort(m_p, QStringLiteral("mariadbd"), [&](int p) {
            args[porta] = QStringLiteral("--port=") + QString::number(p);
            return args;
        });
        // The server listens on its port a moment before its socket file exists; the set-up goes
        // through the socket.
        QElapsedTimer espera;
        espera.start();
        // Polls every 50 ms for up to 60 seconds. On time-out the loop just ends, and the set-up
        // below fails with mariadb's error instead.
        while (!QFileInfo::exists(socket()) && espera.elapsed() < 60000)
            QThread::msleep(50);
        sql(QStringLiteral(
                "create database %1 character set utf8mb4; "
                "create user '%2'@'127.0.0.1' identified by '%3' %4; "
                "grant all on %1.* to '%2'@'127.0.0.1'; "
                "create table %1.cdlaudo (pc_codigo int auto_increment primary key, pc_mat varchar(7), "
                "pc_nome varchar(60), pc_arquivo varchar(100), pc_usuario varchar(10), pc_data date, "
                "pc_exame varchar(80), pc_protocolo varchar(30), pc_senha varchar(10), pc_conta varchar(10), "
                "pc_dtcad datetime, pc_cdexame varchar(4)) character set utf8mb4;")
                .arg(kPubBanco, kPubUsuario, kPubSenha,
                     certificado.isEmpty() ? QString() : QStringLiteral("require ssl")));
    }
    ~MariadbPublicacao() { para(); }
    // Stops the server early; the destructor then finds it not running.
    void para() { paraprocesso(m_p); }
    int porta() const { return m_porta; }
    // The rows of the remote table, as the web page reads them.
    QList<QVariantMap> linhas() const
    {
        // A fresh connection name per call lets the method run repeatedly without clashing in Qt's
        // connection registry.
        const QString nome = QUuid::createUuid().toString();
        QList<QVariantMap> r;
        {
            // The QSqlDatabase lives in this inner scope so no handle remains when removeDatabase
            // runs below, as Qt needs for the connection to be dropped.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(m_porta);
            db.setDatabaseName(kPubBanco);
            db.setUserName(kPubUsuario);
            db.setPassword(kPubSenha);
            // With a CA, the client connects over TLS and trusts only that CA. Without one, the
            // connection is plain, which a "require ssl" account refuses.
            if (!m_ca.isEmpty())
                db.setConnectOptions(QStringLiteral("SSL_CA=") + m_ca);
            // If the connection cannot be opened, the list stays empty, so a stopped server or a
            // refused login reads as "no rows".
            if (db.open()) {
                QSqlQuery q(QStringLiteral("select * from cdlaudo order by pc_codigo"), db);
                while (q.next()) {
                    QVariantMap m;
                    // Each row becomes a map from column name to value, in pc_codigo order.
                    for (int i = 0; i < q.record().count(); ++i)
                        m.insert(q.record().fieldName(i), q.value(i));
                    r << m;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
        return r;
    }

private:
    // The socket sits in the server's own folder, so servers started together never share one.
    QString socket() const { return m_pasta + QStringLiteral("/m.sock"); }
    // Runs one statement batch as root through the socket, with a 30-second limit, and throws with
    // the output on failure.
    void sql(const QString& texto)
    {
        QProcess c;
        c.setProcessChannelMode(QProcess::MergedChannels);
        c.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socket(),
                                            QStringLiteral("-uroot"), QStringLiteral("-e"), texto});
        if (!c.waitForFinished(30000) || c.exitCode() != 0)
            throw std::runtime_error("mariadb failed: " + c.readAll().toStdString());
    }

    // m_pasta is initialised before the constructor body calls socket(), which reads it.
    QString m_pasta, m_ca;
    QProcess m_p;
    int m_porta = 0;
};

// Publishing fixture: one stored exam with a report text, and the session filled with the remote
// database's settings. Both servers start for each test through the members below.
class Publicacao : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        gravaexame({1}, {1});
        gravatexto("{\\rtf1\\ansi Laudo para a web\\par}");
        sessao().usresp = QStringLiteral("0001");
        sessao().emprazao = QStringLiteral("KELTA DIAGNOSTICOS LTDA");
        sessao().prmhostname = QStringLiteral("127.0.0.1");
        sessao().prmdatabase = kPubBanco;
        sessao().prmuser = kPubUsuario;
        sessao().prmpassword = kPubSenha;
        registrajanelasimagem();
        // The requisition's date goes into the local and remote file names and into the remote
        // pc_data, so it is read once here.
        dia = db::scalar(DM().bdqhm(), QStringLiteral("select rq_data from cdrequisicao where rq_codigo = '000001'"))
                  .toDate();
    }
    // Writes the workstation settings with the ports the servers got. senhaftp lets a test give a
    // wrong FTP password. mais is appended last: plain keys land in [laudoweb], while text opening
    // its own section, such as "[ftp]\nexigetls=true\n", lands there instead.
    void configura(const QString& senhaftp = kPubSenha, const QString& mais = QString())
    {
        ws.writeFile(QStringLiteral("estacao.ini"),
                     QStringLiteral("[clientes]\nkelta=KELTA DIAGNOSTICOS LTDA\n"
                                    "[ftplaudo]\nservidor=127.0.0.1\nporta=%1\nusuario=%2\nsenha=%3\n"
                                    "[laudoweb]\nporta=%4\n%5")
                         .arg(ftp.porta())
                         .arg(kPubUsuario, senhaftp)
                         .arg(banco.porta())
                         .arg(mais)
                         .toUtf8());
    }
    // Loads the requisition, selects the video exam and presses "Enviar p/Internet", answering Yes.
    void publica(int vezes = 1)
    {
        // The desk is driven vezes times inside one window. Each round loads requisition 1 (Tab
        // leaves the field, which loads it), selects the row holding laudoteste::kExm, queues one
        // Yes for the confirmation, and presses BitBtn1. vezes is captured by reference; this
        // holds because executajanela runs the handler before publica returns.
        user.onDialog[QStringLiteral("Tfrmcadlaudovideo")] = [&](QDialog& d) {
            for (int i = 0; i < vezes; ++i) {
                QApplication::setActiveWindow(&d);
                auto* e = child<QLineEdit>(d, QStringLiteral("ed_req"));
                e->setFocus();
                e->setText(QStringLiteral("1"));
                QTest::keyClick(e, Qt::Key_Tab);
                auto* g = child<QTableWidget>(d, QStringLiteral("lista"));
                g->setCurrentCell(g->findItems(laudoteste::kExm, Qt::MatchExactly).first()->row(), 0);
                user.answers.push_back(true);
                child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
            }
            return int(QDialog::Accepted);
        };
        // An ASSERT inside a void helper only leaves the helper. The calling test goes on unless
        // it checks for a fatal failure.
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadlaudovideo")));
    }
    QString marca()
    {
        // mex_faltamaterial of register 20 holds the published mark; 'S' means the exam was sent.
        return db::scalar(DM().bdqhm(), QStringLiteral("select mex_faltamaterial from cdmvmex where mex_registro = 20"))
            .toString();
    }
    QString remoto() const
    {
        // Expected place of the upload under the FTP root, named by arquivoremotoweb from the
        // requisition, date and exam.
        return raizftp.filePath(kPubPasta + QLatin1Char('/') +
                                arquivoremotoweb(laudoteste::kReq, dia, laudoteste::kExm));
    }
    QString local() const
    {
        // Expected place of the exported PDF on the workstation: arquivolocalweb's path with
        // ".PDF" added.
        return ws.path(arquivolocalweb(laudoteste::kReq, dia, laudoteste::kExm) + QStringLiteral(".PDF"));
    }

    // Declaration order matters. Each folder is made before the server that uses it, and because
    // members are destroyed in reverse, each server stops before its folder is removed.
    QTemporaryDir raizftp;
    // The database folder is a short path under /tmp because the Unix socket m.sock lives in it,
    // and Unix socket paths have a small length limit.
    QTemporaryDir pastabanco{QStringLiteral("/tmp/mdb-XXXXXX")};
    FtpPublicacao ftp{raizftp.path()};
    MariadbPublicacao banco{pastabanco.path()};
    QDate dia;
};

TEST_F(Publicacao, TheReportIsUploadedRegisteredAndMarkedOnce)
{
    // The doubled quote is SQL escaping. The stored name has one apostrophe, which the remote row
    // must keep, as checked below.
    db::execute(DM().bdqhm(), QStringLiteral("update cdpac set pc_nome = 'JOÃO D''ÁVILA' where pc_mat = '000003'"));
    configura();
    // Two presses in one window: the first publishes, and the second must stop at the already-sent
    // check.
    publica(2);
    // ymd builds the shared name part: year and month, then the requisition, then the day. For
    // requisition "000001" that is yyyyMM, then "000001", then dd.
    const auto ymd = [&](const QString& req) {
        return dia.toString(QStringLiteral("yyyyMM")) + req + dia.toString(QStringLiteral("dd"));
    };
    // The local name uses the seven-digit requisition "0000001" under resultados/, while the
    // remote row below uses the six-digit "000001".
    EXPECT_EQ(arquivolocalweb(laudoteste::kReq, dia, laudoteste::kExm),
              QStringLiteral("resultados/") + ymd(QStringLiteral("0000001")) + QStringLiteral("0010"));
    // Only the first press asks; the second is stopped before any question.
    EXPECT_EQ(user.questions.value(0),
              QStringLiteral("Confirma o envio do exame para web ?\nVIDEOENDOSCOPIA DIGESTIVA ALTA"));
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("resultado resultados/") + ymd(QStringLiteral("0000001")) +
                                              QStringLiteral("0010.pdf gerado e enviado para WEB com sucesso"),
                                          QStringLiteral("Exame já enviado para web ")}));
    ASSERT_TRUE(QFile::exists(local()));
    // The uploaded bytes must equal the local PDF.
    EXPECT_EQ(readFile(remoto()), readFile(local()));
    EXPECT_EQ(marca(), QStringLiteral("S"));
    const QList<QVariantMap> r = banco.linhas();
    // Two presses still give one remote row.
    ASSERT_EQ(r.size(), 1);
    const QVariantMap& l = r.first();
    EXPECT_EQ(l.value(QStringLiteral("pc_mat")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(l.value(QStringLiteral("pc_nome")).toString(), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_EQ(l.value(QStringLiteral("pc_arquivo")).toString(),
              ymd(QStringLiteral("000001")) + QStringLiteral("0010.pdf"));
    EXPECT_EQ(l.value(QStringLiteral("pc_protocolo")).toString(), ymd(QStringLiteral("000001")));
    EXPECT_EQ(l.value(QStringLiteral("pc_usuario")).toString(), QStringLiteral("MED"));
    EXPECT_EQ(l.value(QStringLiteral("pc_data")).toDate(), dia);
    EXPECT_EQ(l.value(QStringLiteral("pc_exame")).toString(), QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA"));
    EXPECT_EQ(l.value(QStringLiteral("pc_senha")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(l.value(QStringLiteral("pc_conta")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(l.value(QStringLiteral("pc_cdexame")).toString(), QStringLiteral("0010"));
    const QDateTime cad = l.value(QStringLiteral("pc_dtcad")).toDateTime();
    // pc_dtcad takes the session's system date and a time whose seconds are zero.
    EXPECT_EQ(cad.date(), text::readDate(sessao().datasis));
    EXPECT_EQ(cad.time().second(), 0);
}

// The exam listed twice, one of its lines marked as sent: "Enviar p/Internet" from the other line
// sends nothing, whether the desk read the mark or it was written after the desk read the lines.
TEST_F(Publicacao, AReportIsPublishedOnceWhicheverLineOfTheExamIsSelected)
{
    // The mark can sit on another line of the same exam. Register 9420 copies register 20's line
    // with quantity 1, no medical share, done, and reported by 0001, and is inserted with the mark
    // 'S'.
    configura();
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, "
                               "mex_valor, mex_qtde, mex_requisicao, mex_partemedica, mex_percmedica, mex_realizado, "
                               "mex_medicolaudo, mex_faltamaterial) select 9420, mex_mat, mex_medico, mex_conv, "
                               "mex_exame, mex_data, mex_valor, 1, mex_requisicao, 0, 0, 'S', '0001', :web "
                               "from cdmvmex where mex_registro = 20"),
                {{QStringLiteral("web"), QStringLiteral("S")}});
    // When depois is false, the copy is marked before the desk reads the lines. When true, the
    // mark is written after Tab has loaded them, so only a fresh read at the press can see it.
    for (bool depois : {false, true}) {
        SCOPED_TRACE(depois ? "marked after the desk read the lines" : "marked when read");
        // A null QVariant clears the mark for the depois round, so the desk loads the lines
        // unmarked.
        db::execute(DM().bdqhm(), QStringLiteral("update cdmvmex set mex_faltamaterial = :w, mex_medicolaudo = "
                                                 "'0001' where mex_registro = 9420"),
                    {{QStringLiteral("w"), depois ? QVariant() : QVariant(QStringLiteral("S"))}});
        // Register 20 starts each round unmarked, so its own mark never is what stops the send.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdmvmex set mex_faltamaterial = null where mex_registro = 20"));
        user.messages.clear();
        user.questions.clear();
        // One Yes is queued, but the checks below require that no question be asked.
        user.answers = {true};
        user.onDialog[QStringLiteral("Tfrmcadlaudovideo")] = [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* e = child<QLineEdit>(d, QStringLiteral("ed_req"));
            e->setFocus();
            e->setText(QStringLiteral("1"));
            QTest::keyClick(e, Qt::Key_Tab);
            if (depois)
                db::execute(DM().bdqhm(),
                            QStringLiteral("update cdmvmex set mex_faltamaterial = 'S' where mex_registro = 9420"));
            // The line not marked: register 20.
            auto* g = child<QTableWidget>(d, QStringLiteral("lista"));
            // "20" may appear in other columns. Only a match in column 10, which holds the
            // register, selects the row.
            const QList<QTableWidgetItem*> regs = g->findItems(QStringLiteral("20"), Qt::MatchExactly);
            for (QTableWidgetItem* it : regs)
                if (it->column() == 10)
                    g->setCurrentCell(it->row(), 0);
            // Confirms the selected line is register 20, not the marked copy.
            EXPECT_EQ(g->item(g->currentRow(), 10)->text(), QStringLiteral("20"));
            child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadlaudovideo")));
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Exame já enviado para web ")});
        EXPECT_TRUE(user.questions.isEmpty());
        // Nothing reaches the web: no remote row, no upload, and register 20 stays unmarked.
        EXPECT_TRUE(banco.linhas().isEmpty());
        EXPECT_FALSE(QFile::exists(remoto()));
        EXPECT_NE(marca(), QStringLiteral("S"));
    }
}

TEST_F(Publicacao, FtpOrDatabaseFailuresLeaveNoMark)
{
    // FTP login refused: nothing registered.
    configura(QStringLiteral("errada"));
    // With a wrong FTP password the upload fails, and no remote row follows.
    publica();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("erro na comunicação com a internet")});
    EXPECT_TRUE(banco.linhas().isEmpty());
    EXPECT_NE(marca(), QStringLiteral("S"));

    // The remote database stopped: no mark.
    configura();
    // Register 20 is unmarked again, so the already-sent check is not what stops the second
    // attempt.
    db::execute(DM().bdqhm(), QStringLiteral("update cdmvmex set mex_faltamaterial = null where mex_registro = 20"));
    // The database server is stopped while FTP keeps running.
    banco.para();
    user.messages.clear();
    publica();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Sem acesso à internet")});
    EXPECT_NE(marca(), QStringLiteral("S"));
}

TEST_F(Publicacao, ATlsDemandIsToldAndNothingIsSentInClear)
{
    // The web database and the FTP server offer no TLS.
    struct Caso {
        // configura appends exige to the settings. Text without a section header falls under
        // [laudoweb].
        const char* exige;
        QString mensagem;
        bool enviado;  // the PDF on the web host
    };
    // First case: the remote database is demanded to use TLS and offers none. The PDF is already
    // on the web host, but no row goes in. Second case: TLS is demanded under [ftp], and the
    // upload itself fails.
    for (const Caso& c :
         {Caso{"exigetls=true\n", mensagemweb(ResultadoWeb::SemTls), true},
          Caso{"[ftp]\nexigetls=true\n", QStringLiteral("erro na comunicação com a internet"), false}}) {
        SCOPED_TRACE(c.exige);
        // The first case leaves a file on the FTP root; removing it keeps the second case's check
        // from seeing it.
        QFile::remove(remoto());
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdmvmex set mex_faltamaterial = null where mex_registro = 20"));
        user.messages.clear();
        configura(kPubSenha, QString::fromLatin1(c.exige));
        publica();
        EXPECT_EQ(user.messages, QStringList{c.mensagem});
        EXPECT_EQ(QFile::exists(remoto()), c.enviado);
        EXPECT_TRUE(banco.linhas().isEmpty());
        EXPECT_NE(marca(), QStringLiteral("S"));
    }
}

TEST_F(Publicacao, AMarkLostAfterTheRemoteRowIsToldAndNotAsSuccess)
{
    configura();
    // The commit of the mark fails (the remote row is in by then).
    db::execute(DM().bdqhm(), QStringLiteral("create exception e_marca_web 'mark refused'"));
    db::execute(DM().bdqhm(), QStringLiteral("create trigger t_marca_web on transaction commit as begin "
                                             "if (exists(select 1 from cdmvmex where mex_registro = 20 and "
                                             "mex_faltamaterial = 'S')) then exception e_marca_web; end"));
    user.messages.clear();
    publica();
    // The lost-mark message from mensagemweb is expected instead of success, and the remote row
    // stays.
    EXPECT_EQ(user.messages, QStringList{mensagemweb(ResultadoWeb::MarcaNaoGravada)});
    EXPECT_EQ(banco.linhas().size(), 1);
    EXPECT_NE(marca(), QStringLiteral("S"));
}

TEST_F(Publicacao, OtherInstallationsOnlyMakeTheFolder)
{
    configura();
    // A company name not listed under [clientes] only makes the resultados folder appear. The
    // checks below find no export, upload, row or mark.
    sessao().emprazao = QStringLiteral("CLINICA DEMO");
    publica();
    EXPECT_TRUE(QDir(ws.path(QStringLiteral("resultados"))).exists());
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(local()));
    EXPECT_TRUE(banco.linhas().isEmpty());
    EXPECT_NE(marca(), QStringLiteral("S"));
}

}  // namespace

namespace {

// Attachment fixture: the publishing set-up with other settings. It has a short company name under
// [clientes], the FTP login, an [anexosweb] section for the database, and a small file doc.pdf.
class AnexoDocumento : public Publicacao {
protected:
    void SetUp() override
    {
        Publicacao::SetUp();
        // emprazao must match the value listed under [clientes] in the settings written next.
        sessao().emprazao = QStringLiteral("KELTA");
        // [anexosweb] is the last section, so text appended to the file later lands in it.
        ws.writeFile(QStringLiteral("estacao.ini"),
                     QStringLiteral("[clientes]\nkelta_curto=KELTA\n"
                                    "[ftplaudo]\nservidor=127.0.0.1\nporta=%1\nusuario=%2\nsenha=%3\n"
                                    "[anexosweb]\nservidor=127.0.0.1\nporta=%4\nsenha=%3\n")
                         .arg(ftp.porta())
                         .arg(kPubUsuario, kPubSenha)
                         .arg(banco.porta())
                         .toUtf8());
        ws.writeFile(QStringLiteral("doc.pdf"), "%PDF-1.4 documento anexado");
    }
    // From the desk's "Enviar Doctos.": loads the requisition handed over, picks the video exam and the
    // file, then lets `passo` press the buttons.
    void anexa(const QString& arquivo, const std::function<void(QDialog&)>& passo)
    {
        // The attachment window is opened from the desk with BitBtn2 and must arrive with "000001"
        // already in ed_req. Tab loads it, and a double click on the exam row picks the exam. The
        // queued path answers the file dialog that BitBtn5 opens, and passo then works the
        // buttons. arquivo and passo are captured by reference, which holds because executajanela
        // finishes before anexa returns.
        user.onDialog[QStringLiteral("Tfrmanexardoctorequisicao")] = [&](QDialog& a) {
            QApplication::setActiveWindow(&a);
            auto* e = child<QLineEdit>(a, QStringLiteral("ed_req"));
            EXPECT_EQ(e->text(), QStringLiteral("000001"));
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Tab);
            auto* g = child<QTableWidget>(a, QStringLiteral("DBGrid2"));
            const int l = g->findItems(laudoteste::kExm, Qt::MatchExactly).first()->row();
            emit g->cellDoubleClicked(l, 0);
            user.fileAnswers.push_back(arquivo);
            child<QPushButton>(a, QStringLiteral("BitBtn5"))->click();
            passo(a);
            return int(QDialog::Accepted);
        };
        user.onDialog[QStringLiteral("Tfrmcadlaudovideo")] = [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* e = child<QLineEdit>(d, QStringLiteral("ed_req"));
            e->setFocus();
            e->setText(QStringLiteral("1"));
            QTest::keyClick(e, Qt::Key_Tab);
            child<QPushButton>(d, QStringLiteral("BitBtn2"))->click();
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadlaudovideo")));
    }
    static void clica(QDialog& a, const char* nome) { child<QPushButton>(a, QString::fromLatin1(nome))->click(); }
    static QList<QVariantMap> documentos()
    {
        // The attachment rows stored locally, in dc_registro order.
        return db::rows(DM().bdqhm(), QStringLiteral("select * from cddoctoweb order by dc_registro"));
    }
    QString remotoanexo() const
    {
        // Expected upload path under the FTP root; its name ends with dia written as ddMMyyyy.
        return raizftp.filePath(kPubPasta + QStringLiteral("/AN0000010010") + dia.toString(QStringLiteral("ddMMyyyy")));
    }
};

TEST_F(AnexoDocumento, OnlyAttachWritesTheRowAndSendsNothing)
{
    anexa(ws.path(QStringLiteral("doc.pdf")), [&](QDialog& a) {
        // btgravar only stores the row. The grid shows the new row, and ed_exame is emptied for
        // the next attachment.
        clica(a, "btgravar");
        EXPECT_EQ(child<QTableWidget>(a, QStringLiteral("DBGrid1"))->rowCount(), 1);
        EXPECT_EQ(child<QLineEdit>(a, QStringLiteral("ed_exame"))->text(), QString());
    });
    // Storing alone asks nothing, and the row stays marked unsent.
    EXPECT_TRUE(user.questions.isEmpty());
    const QList<QVariantMap> d = documentos();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].value(QStringLiteral("dc_requisicao")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(d[0].value(QStringLiteral("dc_tipo")).toString(), QStringLiteral("RQ"));
    EXPECT_EQ(d[0].value(QStringLiteral("dc_arquivo")).toString(), ws.path(QStringLiteral("doc.pdf")));
    EXPECT_EQ(d[0].value(QStringLiteral("dc_enviado")).toString(), QStringLiteral("N"));
    EXPECT_EQ(d[0].value(QStringLiteral("dc_exame")).toString(), QStringLiteral("0010"));
    EXPECT_EQ(d[0].value(QStringLiteral("dc_usuario")).toString(), QStringLiteral("MED"));
    EXPECT_FALSE(QFile::exists(remotoanexo()));
    EXPECT_TRUE(banco.linhas().isEmpty());
}

TEST_F(AnexoDocumento, AttachAndSendAnsweredNoThenYes)
{
    // The first round answers No, and nothing is stored or uploaded. The second answers Yes,
    // giving one row and the upload; its counts also show that the first round left nothing
    // behind.
    for (bool sim : {false, true}) {
        user.answers = {sim};
        anexa(ws.path(QStringLiteral("doc.pdf")), [&](QDialog& a) { clica(a, "BitBtn1"); });
        EXPECT_EQ(user.questions.last(), QStringLiteral("Confirma o envio do arquivo para WEB ?"));
        EXPECT_EQ(documentos().size(), sim ? 1 : 0);
        EXPECT_EQ(QFile::exists(remotoanexo()), sim);
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
    EXPECT_EQ(readFile(remotoanexo()), readFile(ws.path(QStringLiteral("doc.pdf"))));
    const QList<QVariantMap> r = banco.linhas();
    ASSERT_EQ(r.size(), 1);
    // The remote row names the uploaded file by its bare name. pc_exame carries a "DOC ANEXO"
    // prefix, pc_protocolo is empty and pc_cdexame is null, unlike a report's row.
    EXPECT_EQ(r[0].value(QStringLiteral("pc_arquivo")).toString(), QFileInfo(remotoanexo()).fileName());
    EXPECT_EQ(r[0].value(QStringLiteral("pc_exame")).toString(),
              QStringLiteral("DOC ANEXO VIDEOENDOSCOPIA DIGESTIVA ALTA"));
    EXPECT_EQ(r[0].value(QStringLiteral("pc_mat")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(r[0].value(QStringLiteral("pc_protocolo")).toString(), QString());
    EXPECT_TRUE(r[0].value(QStringLiteral("pc_cdexame")).isNull());
    EXPECT_EQ(r[0].value(QStringLiteral("pc_data")).toDate(), dia);
    EXPECT_EQ(r[0].value(QStringLiteral("pc_conta")).toString(), QStringLiteral("000001"));
}

TEST_F(AnexoDocumento, ATlsDemandIsToldAndNothingIsAttached)
{
    // The line is appended after [anexosweb], the last section written by SetUp. The TLS demand
    // therefore applies to the attachments' database, which offers no TLS.
    ws.writeFile(QStringLiteral("estacao.ini"), readFile(ws.path(QStringLiteral("estacao.ini"))) + "exigetls=true\n");
    user.answers = {true};
    anexa(ws.path(QStringLiteral("doc.pdf")), [&](QDialog& a) { clica(a, "BitBtn1"); });
    EXPECT_EQ(user.messages, QStringList{mensagemweb(ResultadoWeb::SemTls)});
    // A refused TLS demand stores no local row either.
    EXPECT_TRUE(documentos().isEmpty());
    EXPECT_TRUE(banco.linhas().isEmpty());
}

// The remote database out of reach: told as not sent, and the window stops there, the exam and the
// file still chosen.
TEST_F(AnexoDocumento, AnUnreachableDatabaseIsToldAsNotSentAndStops)
{
    // The database is stopped before the window opens; FTP stays up.
    banco.para();
    user.answers = {true};
    anexa(ws.path(QStringLiteral("doc.pdf")), [&](QDialog& a) {
        clica(a, "BitBtn1");
        // After the failure, the window still holds the exam, its name and the file.
        EXPECT_EQ(child<QLineEdit>(a, QStringLiteral("ed_exame"))->text(), QStringLiteral("0010"));
        EXPECT_FALSE(child<QLineEdit>(a, QStringLiteral("ed_nmexm"))->text().isEmpty());
        EXPECT_EQ(child<QLineEdit>(a, QStringLiteral("ed_arq"))->text(), ws.path(QStringLiteral("doc.pdf")));
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Sem acesso à internet, não enviado !")});
    EXPECT_TRUE(documentos().isEmpty());
}

TEST_F(AnexoDocumento, ALongPathIsRefusedBeforeAnythingIsSent)
{
    // A 90-character folder name makes the full path long. The expected result is one message, no
    // question, and nothing stored or uploaded.
    const QString pasta = ws.path(QString(90, QLatin1Char('p')));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QFile::copy(ws.path(QStringLiteral("doc.pdf")), pasta + QStringLiteral("/doc.pdf")));
    user.answers = {true};
    anexa(pasta + QStringLiteral("/doc.pdf"), [&](QDialog& a) { clica(a, "BitBtn1"); });
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_TRUE(documentos().isEmpty());
    EXPECT_FALSE(QFile::exists(remotoanexo()));
}

TEST_F(AnexoDocumento, ASentDocumentIsNeverRemoved)
{
    // Two stored rows for the same exam and file name: one sent ('S') and one not ('N').
    for (const char* enviado : {"S", "N"})
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cddoctoweb (dc_requisicao, dc_tipo, DC_ARQUIVO, DC_OBS, dc_enviado, "
                                   "dc_exame, dc_usuario) values ('000001', 'RQ', 'x.pdf', '', :e, '0010', 'MED')"),
                    {{QStringLiteral("e"), QString::fromLatin1(enviado)}});
    user.answers = {true};
    anexa(ws.path(QStringLiteral("doc.pdf")), [&](QDialog& a) {
        auto* g = child<QTableWidget>(a, QStringLiteral("DBGrid1"));
        ASSERT_EQ(g->rowCount(), 2);
        // Both rows are double-clicked. The sent row gets one refusal, and the other gets one
        // confirmation, answered Yes; the grid then holds one row.
        emit g->cellDoubleClicked(0, 0);
        emit g->cellDoubleClicked(1, 0);
        EXPECT_EQ(g->rowCount(), 1);
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Exame já enviado para web, impossível excluir")});
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma e exclusão do arquivo  ?")});
    const QList<QVariantMap> d = documentos();
    ASSERT_EQ(d.size(), 1);
    // The row left is the sent one.
    EXPECT_EQ(d[0].value(QStringLiteral("dc_enviado")).toString(), QStringLiteral("S"));
}

// Another workstation sends the document or changes its file after this one listed it: the deletion
// confirmed on the listed row removes nothing and says so; the list then shows what is stored.
TEST_F(AnexoDocumento, ADocumentChangedSinceItWasListedIsNotRemoved)
{
    // Each case changes the stored row between listing and deletion: one marks it sent, the other
    // changes its file.
    const struct {
        const char* nome;
        const char* ali;
    } casos[] = {{"enviado ali", "update cddoctoweb set dc_enviado = 'S'"},
                 {"arquivo trocado ali", "update cddoctoweb set dc_arquivo = 'y.pdf'"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db::execute(DM().bdqhm(), QStringLiteral("delete from cddoctoweb"));
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cddoctoweb (dc_requisicao, dc_tipo, DC_ARQUIVO, DC_OBS, dc_enviado, "
                                   "dc_exame, dc_usuario) values ('000001', 'RQ', 'x.pdf', '', 'N', '0010', 'MED')"));
        user.messages.clear();
        user.questions.clear();
        user.answers = {true};
        anexa(ws.path(QStringLiteral("doc.pdf")), [&](QDialog& a) {
            auto* g = child<QTableWidget>(a, QStringLiteral("DBGrid1"));
            ASSERT_EQ(g->rowCount(), 1);
            // The change is made after the grid is filled, so the grid still shows the old values
            // when its row is double-clicked.
            db::execute(DM().bdqhm(), QString::fromLatin1(c.ali));
            emit g->cellDoubleClicked(0, 0);
            // The grid is reloaded and still shows the one stored row.
            EXPECT_EQ(g->rowCount(), 1);
        });
        EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma e exclusão do arquivo  ?")});
        // The deletion is confirmed, then refused with the changed-document message, and the row
        // remains.
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_DOCUMENTO_WEB_ALTERADO)});
        EXPECT_EQ(documentos().size(), 1);
    }
}

}  // namespace

namespace {

// The remote connection against servers with and without TLS, certificates from a CA made here.
class PublicacaoTls : public laudoteste::Base {
protected:
    // Calls registraweb directly, with no window, using an account that points at the given server
    // and a fixed report row. An empty ca means no CA is given; exigetls sets whether TLS is
    // demanded.
    ResultadoWeb publica(const MariadbPublicacao& banco, const QString& ca, bool exigetls)
    {
        ContaWeb c;
        c.host = QStringLiteral("127.0.0.1");
        c.banco = kPubBanco;
        c.usuario = kPubUsuario;
        c.senha = kPubSenha;
        c.porta = banco.porta();
        c.ca = ca;
        c.exigetls = exigetls;
        LaudoWeb l;
        l.mat = QStringLiteral("000003");
        l.nome = QStringLiteral("PACIENTE");
        l.arquivo = QStringLiteral("x.pdf");
        l.data = QDate(2020, 1, 2);
        l.dtcad = QStringLiteral("2020-01-02 10:00:00");
        return registraweb(c, l, false, [] {});
    }
    // The CA is made when the fixture is built, before each test.
    AutoridadeTeste ac;
};

TEST_F(PublicacaoTls, ADemandedTlsNeedsACertificateForTheHost)
{
    struct Caso {
        const char* nome;
        QString certificado;  // empty: TLS off
        bool exigetls;
        bool comca;
        ResultadoWeb esperado;
    };
    const QString proprio = ac.certificado(QStringLiteral("proprio"), QStringLiteral("IP:127.0.0.1"));
    const QString outro = ac.certificado(QStringLiteral("outro"), QStringLiteral("DNS:outro.exemplo"));
    const Caso casos[] = {
        {"TLS off, demanded", QString(), true, true, ResultadoWeb::SemTls},
        {"another host's certificate, demanded", outro, true, true, ResultadoWeb::SemTls},
        {"the host's certificate, demanded", proprio, true, true, ResultadoWeb::Publicado},
        {"the host's certificate, not trusted", proprio, true, false, ResultadoWeb::SemTls},
        // The account requires TLS: the row goes in only over TLS.
        {"TLS offered, not demanded", proprio, false, false, ResultadoWeb::Publicado},
        {"TLS off, not demanded", QString(), false, false, ResultadoWeb::Publicado},
    };
    // One server for each certificate.
    QTemporaryDir pasta(QStringLiteral("/tmp/mdb-XXXXXX"));
    // One server per distinct certificate, keyed by its path (empty for no TLS), which gives three
    // servers across the six cases.
    std::map<QString, std::unique_ptr<MariadbPublicacao>> bancos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // operator[] inserts before size() is read, so the servers' folders are "1", "2" and "3"
        // in order of first use.
        std::unique_ptr<MariadbPublicacao>& banco = bancos[c.certificado];
        if (!banco) {
            const QString dir = pasta.filePath(QString::number(bancos.size()));
            QDir().mkpath(dir);
            banco =
                std::make_unique<MariadbPublicacao>(dir, c.certificado, c.certificado.isEmpty() ? QString() : ac.ca());
        }
        // Servers are reused across cases, so rows are counted before and after. A case adds
        // exactly one row when the result is Publicado.
        const qsizetype antes = banco->linhas().size();
        EXPECT_EQ(publica(*banco, c.comca ? ac.ca() : QString(), c.exigetls), c.esperado);
        EXPECT_EQ(banco->linhas().size() - antes, c.esperado == ResultadoWeb::Publicado ? 1 : 0);
    }
    // A server out of reach is told as such, not as a refusal of its TLS.
    MariadbPublicacao& parado = *bancos.at(proprio);
    // The server with the host's certificate is stopped. With TLS demanded and the CA given, the
    // result must be SemAcesso.
    parado.para();
    EXPECT_EQ(publica(parado, ac.ca(), true), ResultadoWeb::SemAcesso);
}

}  // namespace
