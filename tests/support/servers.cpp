#include "servers.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <stdexcept>

namespace testing_support {

int freePort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port");
    return s.serverPort();
}

bool waitForPort(int port, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        QTcpSocket c;
        c.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (c.waitForConnected(200))
            return true;
        QThread::msleep(100);
    }
    return false;
}

FirebirdServer::FirebirdServer()
{
    m_turn = std::make_unique<QLockFile>(QDir::temp().absoluteFilePath(QStringLiteral("clinica-test-fbserver.lock")));
    m_turn->setStaleLockTime(0);
    if (!m_turn->lock())
        throw std::runtime_error("cannot take the Firebird server lock");

    // The password the package set for SYSDBA, or one of ours set through the embedded engine.
    QFile conhecida(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (conhecida.open(QIODevice::ReadOnly)) {
        for (const QByteArray& l : conhecida.readAll().split('\n'))
            if (l.startsWith("ISC_PASSWORD="))
                m_password = QString::fromUtf8(l.mid(13)).remove(QLatin1Char('"')).trimmed();
    }
    if (m_password.isEmpty()) {
        m_password = QStringLiteral("srvtest1");
        QProcess isql;
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                               QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb")});
        isql.waitForStarted();
        isql.write(QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp;\ncommit;\nquit;\n")
                       .arg(m_password)
                       .toUtf8());
        isql.closeWriteChannel();
        isql.waitForFinished(30000);
        if (isql.exitCode() != 0)
            throw std::runtime_error(("cannot set the server password: " + isql.readAll()).toStdString());
    }

    m_port = freePort();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("/usr/sbin/firebird"), {QStringLiteral("-p"), QString::number(m_port)});
    if (!m_process.waitForStarted() || !waitForPort(m_port))
        throw std::runtime_error("the Firebird server did not start");
}

FirebirdServer::~FirebirdServer()
{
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

FtpServer::FtpServer(const QString& folder, const QString& user, const QString& password)
{
    m_port = freePort();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-d"), folder, QStringLiteral("-u"), user,
                     QStringLiteral("-P"), password});
    if (!m_process.waitForStarted() || !waitForPort(m_port))
        throw std::runtime_error("the FTP server did not start");
}

FtpServer::~FtpServer()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

}  // namespace testing_support
