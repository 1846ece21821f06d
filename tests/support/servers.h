#pragma once
// Servers started by tests on the loopback address, on free ports, stopped when the object goes.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace testing_support {

// A free TCP port on 127.0.0.1 (the port is released before returning).
int freePort();
// Waits until something listens on 127.0.0.1:port; gives up early when `process`, the server meant to
// listen there, has ended. A busy machine running the suite in parallel can take many seconds to
// start an interpreter: the default wait is long.
bool waitForPort(int port, int timeoutMs = 60000, QProcess* process = nullptr);
// Whether `process` has ended, waiting up to `timeoutMs`. QProcess::waitForFinished alone answers false
// for a process whose end was already seen: any event loop the test ran since (a window, a wait) may
// have seen it.
inline bool ended(QProcess& process, int timeoutMs)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

// Starts `program` with the arguments `arguments` gives for a free port and waits until it listens
// there (and, when `ready` is given, has printed it: a server that listens late cannot be taken for
// another test's server that took the port first). A server that ends before it listens lost its
// port to another test's server: it is started again on another port. Returns the port; throws with
// the server's output when it does not start.
int startOnFreePort(QProcess& process, const QString& program, const std::function<QStringList(int)>& arguments,
                    int timeoutMs = 60000, const QByteArray& ready = QByteArray());

// A Firebird server on a port of its own, as the current user, with a configuration, a lock folder and
// a security database of its own in a temporary folder: the machine's server, users and passwords are
// never touched, and servers of tests running at once do not meet. SYSDBA's password is password().
// When the server cannot be set up, available() is false and reason() says why: the test skips.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    bool available() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }
    int port() const { return m_port; }
    QString password() const { return m_password; }
    // The prefix of config.qcf line 1 that reaches `folder` through this server.
    QString prefixFor(const QString& folder) const;

private:
    QProcessEnvironment environment() const;
    QString setUp();

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_password;
    QString m_reason;
    int m_port = 0;
};

// Skips the running test, with the reason, when `server` could not start.
#define CLINICA_SKIP_WITHOUT_SERVER(server) \
    if (!(server).available())              \
    GTEST_SKIP() << (server).reason().toStdString()

// An FTP server (pyftpdlib) serving `folder` to one user.
class FtpServer {
public:
    FtpServer(const QString& folder, const QString& user, const QString& password);
    ~FtpServer();
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

// An SMTP server (aiosmtpd) taking the LOGIN authentication of one user, over STARTTLS or TLS from the
// start, with a certificate it makes for 127.0.0.1 when it starts (trusted through caFile()).
class SmtpServer {
public:
    enum class Tls { StartTls, Implicit };
    SmtpServer(const QString& user, const QString& password, Tls tls = Tls::StartTls);
    ~SmtpServer();
    int port() const { return m_port; }
    QString caFile() const;
    // The messages received so far, oldest first: mail_from, rcpt_tos, login, mechanism, tls, and the
    // message decoded: from, from_name, from_addr, to, to_addr, subject, body, attachments [{filename, type, data
    // (base64)}].
    QList<QJsonObject> messages() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

}  // namespace testing_support
