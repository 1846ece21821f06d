/*
 * Starts throwaway servers on loopback ports for the tests, each as a child process: a private
 * Firebird server, an FTP server and an SMTP server. The shared helpers pick a port, start the
 * program, wait for its ready text and for the port to accept connections, and retry with a new
 * port when the program exits by itself. FirebirdServer first builds a configuration folder in a
 * temporary directory, links the packaged engine files into it and creates a security database
 * with isql-fb, then starts the server with the chosen port written into its configuration.
 * SmtpServer writes a Python script into its folder and later reads back the JSON files that
 * script leaves for each message.
 */
#include "servers.h"

#include "databases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <stdexcept>

namespace testing_support {

// Listening on port 0 lets the system pick a free port. The port is released when `s` goes out of
// scope, so another process can take it before the child binds it; startOnFreePort retries for
// that case.
int freePort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port");
    return s.serverPort();
}

// Connects every 300 ms or so (up to a 200 ms connect wait, then a 100 ms sleep) until the port
// answers or the time runs out. `process` may be null; when given, a server that has already
// exited ends the wait at once instead of after the full timeout.
bool waitForPort(int port, int timeoutMs, QProcess* process)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        // The zero-wait waitForFinished also catches an exit that state() has not reported yet.
        if (process && (process->state() == QProcess::NotRunning || process->waitForFinished(0)))
            return false;
        QTcpSocket c;
        c.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (c.waitForConnected(200))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// `arguments` receives each new port, so the port can go on the command line or, as the Firebird
// server does, into a file written from inside the callback. An exception thrown by the callback
// propagates to the caller. An empty `ready` means no text is awaited. On failure the exception
// carries the program's merged output.
int startOnFreePort(QProcess& process, const QString& program, const std::function<QStringList(int)>& arguments,
                    int timeoutMs, const QByteArray& ready)
{
    QByteArray output;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int port = freePort();
        process.start(program, arguments(port));
        if (!process.waitForStarted())
            throw std::runtime_error(program.toStdString() + " cannot be run");
        QElapsedTimer t;
        t.start();
        output.clear();
        // Starts as true when no ready text is wanted, which skips the reading loop.
        bool readyText = ready.isEmpty();
        while (!readyText && t.elapsed() < timeoutMs && process.state() == QProcess::Running) {
            process.waitForReadyRead(200);
            output += process.readAll();
            readyText = output.contains(ready);
        }
        // The port wait gets what is left of the timeout, but never less than 1000 ms: with
        // timeoutMs 90000 and 89500 ms spent reading, it still waits 1000 ms.
        if (readyText && waitForPort(port, int(qMax<qint64>(1000, timeoutMs - t.elapsed())), &process))
            return port;
        // Whether the program ended by itself is read before any kill. An exit usually means the
        // port was taken in the meantime, so the loop tries again with a new port. A program that
        // had to be killed hung instead, and a new port would not help, so the loop stops.
        const bool ended = process.state() == QProcess::NotRunning || process.waitForFinished(0);
        if (!ended) {
            process.kill();
            process.waitForFinished(5000);
        }
        output += process.readAll();
        if (!ended)
            break;
    }
    throw std::runtime_error((program + QStringLiteral(" did not start: ")).toStdString() + output.toStdString());
}

namespace {
// Where the Debian packages put the server's messages and engine.
const QString kFirebirdRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kFirebirdServer = QStringLiteral("/usr/sbin/firebird");
}  // namespace

// setUp returns an empty text on success and a reason otherwise. On failure a server left running
// is killed, so no orphan outlives this object.
FirebirdServer::FirebirdServer()
{
    m_reason = setUp();
    if (!m_reason.isEmpty() && m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// FIREBIRD names the folder of firebird.conf, databases.conf and plugins.conf; the engine's plugins
// and character sets stay where the package installed them.
QProcessEnvironment FirebirdServer::environment() const
{
    // The inherited ISC_USER and ISC_PASSWORD are removed so that isql-fb and the server see only
    // the credentials given to them here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_dir.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_MSG"), kFirebirdRoot);
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

QString FirebirdServer::setUp()
{
    // Each failed step returns a reason text rather than throwing, so the constructor can keep it
    // in m_reason.
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder for the Firebird server");
    if (!QFile::exists(kFirebirdServer) || !QFile::exists(kFirebirdRoot + QStringLiteral("/firebird.msg")))
        return QStringLiteral("the Firebird server (firebird3.0-server) is not installed");
    // The server may drop to the firebird user when started by root: it must reach its folder.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFileDevice::ExeOther |
                                            QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ReadGroup);
    QDir(m_dir.path()).mkpath(QStringLiteral("lock"));
    // The engine's plugins, character sets and messages are found under FIREBIRD too: they are
    // the package's own, reached through links. The character sets' module is copied: the engine
    // refuses it when its path resolves elsewhere.
    for (const QFileInfo& i : QDir(kFirebirdRoot).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The .conf files are skipped because this folder gets its own firebird.conf,
        // databases.conf and plugins.conf, written below.
        if (i.fileName().endsWith(QLatin1String(".conf")))
            continue;
        const bool ok = i.fileName() == QLatin1String("intl")
                            ? copyTree(i.absoluteFilePath(), m_dir.filePath(i.fileName()))
                            : QFile::link(i.absoluteFilePath(), m_dir.filePath(i.fileName()));
        if (!ok)
            return QStringLiteral("cannot reach ") + i.absoluteFilePath() + QStringLiteral(" for the Firebird server");
    }
    // The security database lives in the temporary folder, so every server starts with only the
    // SYSDBA user created below.
    const QString seguranca = m_dir.filePath(QStringLiteral("security3.fdb"));
    auto escreve = [&](const QString& nome, const QByteArray& texto) {
        QFile f(m_dir.filePath(nome));
        return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
    };
    // The server's port goes in the configuration beside its address (once chosen, just before it
    // starts): a port given with -p makes it listen on every interface, whatever RemoteBindAddress says.
    auto configura = [&] {
        // m_port is still 0 on the first call, so that write has no port line. The start callback
        // calls configura again once a port is chosen.
        const QByteArray porta = m_port ? "RemoteServicePort = " + QByteArray::number(m_port) + "\n" : QByteArray();
        return escreve(QStringLiteral("firebird.conf"), "RemoteBindAddress = 127.0.0.1\n" + porta +
                                                            "UdfAccess = None\nSecurityDatabase = " +
                                                            seguranca.toUtf8() + "\n");
    };
    QFile plugins(kFirebirdRoot + QStringLiteral("/plugins.conf"));
    // databases.conf is written empty. plugins.conf is the package's copy, or empty when that copy
    // cannot be read.
    if (!configura() ||
        !escreve(QStringLiteral("databases.conf"), QByteArray()) ||
        !escreve(QStringLiteral("plugins.conf"), plugins.open(QIODevice::ReadOnly) ? plugins.readAll() : QByteArray()))
        return QStringLiteral("cannot write the Firebird server's configuration in ") + m_dir.path();

    // A fresh security database holding SYSDBA with a password of this server, made by the embedded
    // engine under the same configuration. The password goes through the standard input only.
    m_password =
        QStringLiteral("t%1").arg(QRandomGenerator::system()->generate() % 100000000u, 8, 10, QLatin1Char('0'));
    QProcess isql;
    isql.setProcessEnvironment(environment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // No password is given on the command line; the statements, including the new password, reach
    // isql-fb through its standard input.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    if (!isql.waitForStarted())
        return QStringLiteral("isql-fb (firebird3.0-utils) cannot be run");
    isql.write(QStringLiteral("create database '%1';\n"
                              "create user SYSDBA password '%2' using plugin Srp;\ncommit;\nquit;\n")
                   .arg(seguranca, m_password)
                   .toUtf8());
    isql.closeWriteChannel();
    // Success needs all three: an exit within 60 s, exit code 0, and the security database file on
    // disk. Otherwise isql-fb's merged output goes into the reason.
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0 || !QFile::exists(seguranca))
        return QStringLiteral("cannot create the test server's security database: ") +
               QString::fromUtf8(isql.readAll());

    m_process.setProcessEnvironment(environment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    try {
        // The callback writes the chosen port into firebird.conf and returns no arguments, so the
        // server takes its port from the configuration alone.
        m_port = startOnFreePort(m_process, kFirebirdServer, [&](int port) {
            m_port = port;
            if (!configura())
                throw std::runtime_error("cannot write the Firebird server's configuration in " +
                                         m_dir.path().toStdString());
            return QStringList();
        });
    } catch (const std::exception& e) {
        // Errors from the start and from rewriting the configuration become the reason text, like
        // the earlier steps.
        return QString::fromStdString(e.what());
    }
    return QString();
}

// Asks the server to stop and gives it 10 s before killing it.
FirebirdServer::~FirebirdServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString FirebirdServer::prefixFor(const QString& folder) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(QDir(folder).absolutePath());
}

// The server prints no ready text, so readiness rests on the port accepting connections. A failed
// start throws out of the constructor.
FtpServer::FtpServer(const QString& folder, const QString& user, const QString& password)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_port = startOnFreePort(m_process, QStringLiteral("/usr/bin/python3"), [&](int port) {
        return QStringList{QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(port),
                           QStringLiteral("-d"), folder, QStringLiteral("-u"), user, QStringLiteral("-P"), password};
    });
}

FtpServer::~FtpServer()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

namespace {

const char* const kSmtpScript =
    R"PY(# Test SMTP server: LOGIN authentication over STARTTLS (or implicit TLS) with a certificate made here.
# Usage: smtpserver.py PORT FOLDER USER PASSWORD starttls|implicit
import base64, datetime, ipaddress, json, os, ssl, sys, threading, time
from email import policy
from email.parser import BytesParser
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
from cryptography import x509
from cryptography.x509.oid import NameOID
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import rsa

port, folder, user, password, mode = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]

key = rsa.generate_private_key(public_exponent=65537, key_size=2048)
name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
now = datetime.datetime.utcnow()
cert = (x509.CertificateBuilder().subject_name(name).issuer_name(name).public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(days=1)).not_valid_after(now + datetime.timedelta(days=2))
        .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), critical=False)
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
        .sign(key, hashes.SHA256()))
certfile, keyfile = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
with open(keyfile, "wb") as f:
    f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.TraditionalOpenSSL,
                              serialization.NoEncryption()))
with open(certfile, "wb") as f:
    f.write(cert.public_bytes(serialization.Encoding.PEM))
ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(certfile, keyfile)

mechanisms = []

def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
          and auth_data.password == password.encode())
    mechanisms.append(mechanism)
    if ok:
        return AuthResult(success=True, auth_data=auth_data)
    return AuthResult(success=False, handled=False)

class Handler:
    count = 0
    async def handle_DATA(self, server, session, envelope):
        msg = BytesParser(policy=policy.default).parsebytes(envelope.content)
        body = msg.get_body(preferencelist=("plain",))
        out = {
            "mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
            "login": session.auth_data.login.decode() if session.auth_data else "",
            "mechanism": mechanisms[-1] if mechanisms else "",
            "tls": session.ssl is not None or mode == "implicit",
            "from": str(msg["From"]), "to": str(msg["To"]), "subject": str(msg["Subject"]),
            "from_name": msg["From"].addresses[0].display_name, "from_addr": msg["From"].addresses[0].addr_spec,
            "to_addr": msg["To"].addresses[0].addr_spec,
            "body": body.get_content() if body is not None else "",
            "attachments": [{"filename": p.get_filename(), "type": p.get_content_type(),
                             "data": base64.b64encode(p.get_content()).decode()} for p in msg.iter_attachments()],
        }
        Handler.count += 1
        path = os.path.join(folder, "mail%d.json" % Handler.count)
        with open(path + ".tmp", "w") as f:
            json.dump(out, f)
        os.rename(path + ".tmp", path)
        return "250 OK"

common = dict(authenticator=authenticator, auth_exclude_mechanism=["PLAIN"], auth_required=True)
if mode == "implicit":
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, ssl_context=ctx,
                            auth_require_tls=False, **common)
else:
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=ctx,
                            require_starttls=True, auth_require_tls=True, **common)
controller.start()
print("ready", flush=True)
# Waits without a timed sleep, which fails under a shifted clock (libfaketime).
threading.Event().wait()
)PY";

}  // namespace

// The script path, the port, the folder, the credentials and the TLS mode are passed as arguments.
// The start waits up to 90 s for "ready".
SmtpServer::SmtpServer(const QString& user, const QString& password, Tls tls)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no folder for the SMTP server");
    const QString script = m_dir.filePath(QStringLiteral("smtpserver.py"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly) || f.write(kSmtpScript) < 0)
        throw std::runtime_error("cannot write the SMTP server script");
    f.close();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Making the certificate takes a few seconds on a busy machine: the server says when it listens.
    m_port = startOnFreePort(
        m_process, QStringLiteral("/usr/bin/python3"),
        [&](int port) {
            return QStringList{script, QString::number(port), m_dir.path(), user, password,
                               tls == Tls::Implicit ? QStringLiteral("implicit") : QStringLiteral("starttls")};
        },
        90000, "ready");
}

SmtpServer::~SmtpServer()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// The certificate exists only once the script has run, which the constructor's wait for "ready"
// ensures.
QString SmtpServer::caFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }

// Reads mail1.json, mail2.json and onward, stopping at the first file that cannot be opened. The
// script numbers files from 1 without gaps, so this yields every message received so far, in
// arrival order.
QList<QJsonObject> SmtpServer::messages() const
{
    QList<QJsonObject> out;
    for (int i = 1;; ++i) {
        QFile f(m_dir.filePath(QStringLiteral("mail%1.json").arg(i)));
        if (!f.open(QIODevice::ReadOnly))
            break;
        out << QJsonDocument::fromJson(f.readAll()).object();
    }
    return out;
}

}  // namespace testing_support
