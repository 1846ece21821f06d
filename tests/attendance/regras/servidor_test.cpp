// The tests' Firebird server, reached on the loopback address only.
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpSocket>

namespace {

// The addresses of the sockets listening on `porta`, as the kernel lists them (IPv4 and IPv6).
QStringList escutando(int porta)
{
    QStringList enderecos;
    for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(tabela));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        f.readLine();  // the header
        while (!f.atEnd()) {
            const QStringList campos = QString::fromLatin1(f.readLine()).simplified().split(QLatin1Char(' '));
            // "0A" is LISTEN; the local address is hex, each 32-bit word in the machine's byte order.
            if (campos.size() < 4 || campos.at(3) != QLatin1String("0A"))
                continue;
            const QStringList local = campos.at(1).split(QLatin1Char(':'));
            if (local.size() != 2 || local.at(1).toInt(nullptr, 16) != porta)
                continue;
            const QByteArray hex = QByteArray::fromHex(local.at(0).toLatin1());
            QByteArray bytes;
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                for (int k = 3; k >= 0; --k)
                    bytes.append(hex.at(i + k));
            const QHostAddress a = bytes.size() == 4
                                       ? QHostAddress(quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 |
                                                      quint32(quint8(bytes[2])) << 8 | quint32(quint8(bytes[3])))
                                       : QHostAddress(reinterpret_cast<const quint8*>(bytes.constData()));
            enderecos << a.toString();
        }
    }
    return enderecos;
}

}  // namespace

TEST(ServidorTeste, ListensOnTheLoopbackAddressOnly)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    EXPECT_EQ(escutando(servidor.port()), QStringList{QStringLiteral("127.0.0.1")});
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback() || a.isLinkLocal())
            continue;
        QTcpSocket s;
        s.connectToHost(a, quint16(servidor.port()));
        EXPECT_FALSE(s.waitForConnected(3000)) << a.toString().toStdString();
    }
}
