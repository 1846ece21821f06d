#pragma once
// FTP transfers through libcurl: passive mode unless active is asked, TLS whenever the server offers it
// (its certificate checked), or always when required. The password never appears in a message.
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
    // Active mode: the server opens the data connection back to this workstation.
    bool activeMode = false;
    // Size of the receive buffer in bytes; 0 keeps libcurl's own.
    int bufferSize = 0;
    // Connection time-out in milliseconds; 0 takes timeoutSeconds.
    int connectTimeoutMs = 0;
};

// The server did not offer TLS and TLS is required.
class TlsRefused : public NetError {
public:
    using NetError::NetError;
};

// Downloads `remoteName` (a file name in the login folder) into `localPath`, replacing it.
// A partial file is removed on failure. Throws NetError (RemoteFileMissing when the server has no such file).
void ftpDownload(const FtpServer& server, const QString& remoteName, const QString& localPath);

// One account on an FTP server, logged in once and kept connected between uploads into one folder.
class FtpSession {
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Logs in and enters `folder` (from the server's root when it starts with "/", else from the login
    // folder; empty: the login folder). Throws NetError.
    void connect(const FtpServer& server, const QString& folder);
    bool isConnected() const { return m_connected; }
    // Sends the local file into the folder as `remoteName`, replacing a file of that name. A connection
    // that the server dropped is made again once. Throws NetError.
    void upload(const QString& localPath, const QString& remoteName);
    void disconnect();

private:
    void setCommon();
    QByteArray folderUrl() const;
    void* m_curl = nullptr;
    FtpServer m_server;
    QString m_folder;
    QByteArray m_user, m_password;
    bool m_connected = false;
};

}  // namespace net
