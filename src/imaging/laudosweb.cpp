/*
 * Builds the web report FTP server description from this workstation's settings and connects a
 * session to it, reusing a session that is still connected. The value servidorlaudosweb returns is
 * what conectalaudosweb takes as `s`.
 */
#include "imaging/laudosweb.h"

#include "platform/os/settings.h"
#include "platform/ui/dialogs.h"

net::FtpServer servidorlaudosweb()
{
    net::FtpServer s;
    s.host = os::workstationSetting(QStringLiteral("ftplaudo/servidor")).toString().trimmed();
    // The port falls back to 21 when the setting is absent.
    s.port = os::workstationSetting(QStringLiteral("ftplaudo/porta"), 21).toInt();
    s.user = os::workstationSetting(QStringLiteral("ftplaudo/usuario")).toString().trimmed();
    s.password = os::workstationSetting(QStringLiteral("ftplaudo/senha")).toString();
    // TLS comes from the shared ftp/ key, not from the ftplaudo/ group.
    s.requireTls = os::workstationSetting(QStringLiteral("ftp/exigetls"), false).toBool();
    s.activeMode = true;
    s.bufferSize = 8192;
    s.connectTimeoutMs = 10000;
    return s;
}

bool conectalaudosweb(std::unique_ptr<net::FtpSession>& ftp, const net::FtpServer& s, const QString& pasta,
                      const QString& semservidor, QWidget* pai)
{
    if (ftp && ftp->isConnected())
        return true;
    try {
        // An empty host is thrown into the same catch as a failed connect, so both end in the same
        // warning and a false result.
        if (s.host.isEmpty())
            throw net::NetError(semservidor);
        // A session that exists but has lost its connection is reused, not replaced.
        if (!ftp)
            ftp = std::make_unique<net::FtpSession>();
        ftp->connect(s, pasta);
    } catch (const net::NetError&) {
        ui::mensagem(QStringLiteral("erro na comunicação com a internet"), ui::MessageKind::Warning, pai);
        return false;
    }
    return true;
}
