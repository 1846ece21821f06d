#pragma once
// FTP transfers through libcurl: passive mode, TLS whenever the server offers it, or always when required.
#include <QString>
#include <stdexcept>

namespace net {

class NetError : public std::runtime_error {
public:
    explicit NetError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The remote file is not on the server.
class RemoteFileMissing : public NetError {
public:
    using NetError::NetError;
};

struct FtpServer {
    QString host;
    int port = 21;
    QString user;
    QString password;
    int timeoutSeconds = 30;
    // Refuse a server that does not offer TLS (otherwise TLS is used only when offered).
    bool requireTls = false;
};

// The server did not offer TLS and TLS is required.
class TlsRefused : public NetError {
public:
    using NetError::NetError;
};

// Downloads `remoteName` (a file name in the login folder) into `localPath`, replacing it.
// A partial file is removed on failure. Throws NetError (RemoteFileMissing when the server has no such file).
void ftpDownload(const FtpServer& server, const QString& remoteName, const QString& localPath);

}  // namespace net
