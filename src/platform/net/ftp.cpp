/*
 * Moves files over FTP through libcurl. ftpDownload is a one-shot fetch with its own handle.
 * FtpSession keeps one handle from connect to disconnect so libcurl can reuse the connection.
 * Before each upload it clears the handle's options and sets the common ones again, and it tries
 * once more on a new connection when the old one looks dropped. Failures throw TlsRefused when the
 * server will not use TLS and TLS is required, RemoteFileMissing for a missing download, and
 * NetError otherwise.
 */
#include "platform/net/ftp.h"

#include "platform/net/curl.h"

#include <QFile>
#include <QUrl>

namespace net {
namespace {

size_t writeToFile(char* data, size_t size, size_t count, void* userdata)
{
    auto* f = static_cast<QFile*>(userdata);
    // libcurl aborts the transfer when the count returned differs from size × count, so a short
    // write ends the download with an error.
    return static_cast<size_t>(f->write(data, qint64(size * count)));
}

size_t readFromFile(char* data, size_t size, size_t count, void* userdata)
{
    auto* f = static_cast<QFile*>(userdata);
    const qint64 n = f->read(data, qint64(size * count));
    // A return of 0 at end of file ends the upload, and a read error aborts it.
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

void checkRemoteName(const QString& remoteName)
{
    // The name must stay inside the session's folder, so path separators are refused, and so are
    // control characters such as line breaks.
    if (remoteName.isEmpty() || remoteName.contains(QLatin1Char('/')) || remoteName.contains(QLatin1Char('\\')))
        throw NetError(QStringLiteral("Nome de arquivo inválido: ") + remoteName);
    for (QChar c : remoteName)
        if (c.unicode() < 32)
            throw NetError(QStringLiteral("Nome de arquivo inválido"));
}

// Failures after which a kept connection is taken for dropped by the server.
bool droppedConnection(CURLcode rc)
{
    switch (rc) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_WEIRD_SERVER_REPLY:
        return true;
    default:
        return false;
    }
}

}  // namespace

void ftpDownload(const FtpServer& server, const QString& remoteName, const QString& localPath)
{
    // Loading libcurl comes first, so a missing library throws before the local file is touched.
    const detail::Curl& lc = detail::libcurl();
    checkRemoteName(remoteName);

    if (QFile::exists(localPath) && !QFile::remove(localPath))
        throw NetError(QStringLiteral("Não foi possível substituir ") + localPath);

    const QByteArray url = "ftp://" + QUrl::toPercentEncoding(server.host, ":[]") + ":" +
                           QByteArray::number(server.port) + "/" + QUrl::toPercentEncoding(remoteName);
    QFile out(localPath);
    if (!out.open(QIODevice::WriteOnly))
        throw NetError(QStringLiteral("Não foi possível gravar ") + localPath);

    CURL* curl = lc.easy_init();
    if (!curl)
        throw NetError(QStringLiteral("FTP indisponível"));
    // Zeroed so that curlError sees an empty buffer when libcurl wrote nothing.
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray user = server.user.toUtf8();
    const QByteArray pass = server.password.toUtf8();
    lc.easy_setopt(curl, CURLOPT_URL, url.constData());
    lc.easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    lc.easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    lc.easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // With TLS required, a server without it fails with CURLE_USE_SSL_FAILED. Otherwise TLS is
    // tried and plain FTP is accepted.
    lc.easy_setopt(curl, CURLOPT_USE_SSL, long(server.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    lc.easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    lc.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(server.timeoutSeconds));
    // Stall guard: the transfer is aborted once it moves less than 1 byte per second for
    // timeoutSeconds.
    lc.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lc.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(server.timeoutSeconds));
    // No signals are used for timeouts, which libcurl needs when other threads are running.
    lc.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lc.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    lc.easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    lc.easy_setopt(curl, CURLOPT_WRITEDATA, &out);
    const CURLcode rc = lc.easy_perform(curl);
    lc.easy_cleanup(curl);
    out.close();
    if (rc != CURLE_OK) {
        // A failed download leaves no partial file behind.
        QFile::remove(localPath);
        if (rc == CURLE_USE_SSL_FAILED)
            throw TlsRefused(QStringLiteral("O servidor FTP %1 não oferece conexão segura (TLS), exigida nesta estação")
                                 .arg(server.host));
        if (rc == CURLE_REMOTE_FILE_NOT_FOUND)
            throw RemoteFileMissing(detail::curlError(rc, errbuf));
        throw NetError(detail::curlError(rc, errbuf));
    }
}

FtpSession::FtpSession() = default;

// The destructor frees the handle, as disconnect does.
FtpSession::~FtpSession() { disconnect(); }

void FtpSession::disconnect()
{
    // Can be called repeatedly; it always leaves the session unconnected with no handle.
    if (m_curl)
        detail::libcurl().easy_cleanup(static_cast<CURL*>(m_curl));
    m_curl = nullptr;
    m_connected = false;
}

QByteArray FtpSession::folderUrl() const
{
    QByteArray url =
        "ftp://" + QUrl::toPercentEncoding(m_server.host, ":[]") + ":" + QByteArray::number(m_server.port) + "/";
    QString folder = m_folder.trimmed();
    // An absolute folder starts at the server's root, not at the login folder.
    if (folder.startsWith(QLatin1Char('/'))) {
        url += "%2F";
        folder.remove(0, 1);
    }
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        url += QUrl::toPercentEncoding(part) + "/";
    return url;
}

void FtpSession::setCommon()
{
    const detail::Curl& lc = detail::libcurl();
    auto* curl = static_cast<CURL*>(m_curl);
    // The reset clears every option of the previous transfer, such as the upload flag, NOBODY and
    // the read callback, but keeps the open connection for reuse. That is why each transfer sets
    // its options again after calling this.
    lc.easy_reset(curl);
    lc.easy_setopt(curl, CURLOPT_USERNAME, m_user.constData());
    lc.easy_setopt(curl, CURLOPT_PASSWORD, m_password.constData());
    lc.easy_setopt(curl, CURLOPT_USE_SSL, long(m_server.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (m_server.activeMode)
        lc.easy_setopt(curl, CURLOPT_FTPPORT, "-");
    else
        lc.easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    if (m_server.bufferSize > 0)
        lc.easy_setopt(curl, CURLOPT_BUFFERSIZE, long(m_server.bufferSize));
    // connectTimeoutMs wins when positive; otherwise timeoutSeconds is used, so 0 ms and 30 s give
    // 30000. The same limit bounds how long active mode waits for the server to connect back.
    const long connectMs =
        m_server.connectTimeoutMs > 0 ? long(m_server.connectTimeoutMs) : long(m_server.timeoutSeconds) * 1000L;
    lc.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    lc.easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, connectMs);
    lc.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lc.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_server.timeoutSeconds));
    lc.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lc.easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
}

void FtpSession::connect(const FtpServer& server, const QString& folder)
{
    const detail::Curl& lc = detail::libcurl();
    // A second connect drops the old handle first.
    disconnect();
    m_curl = lc.easy_init();
    if (!m_curl)
        throw NetError(QStringLiteral("FTP indisponível"));
    // Stored before setCommon, which reads these members.
    m_server = server;
    m_folder = folder;
    m_user = server.user.toUtf8();
    m_password = server.password.toUtf8();
    setCommon();
    auto* curl = static_cast<CURL*>(m_curl);
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray url = folderUrl();
    // Logs in and enters the folder, with no listing.
    lc.easy_setopt(curl, CURLOPT_URL, url.constData());
    lc.easy_setopt(curl, CURLOPT_NOBODY, 1L);
    lc.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    const CURLcode rc = lc.easy_perform(curl);
    // errbuf lives on this stack frame, so libcurl must not keep a pointer to it after return.
    lc.easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (rc != CURLE_OK) {
        // A failed login frees the handle, so upload refuses until connect succeeds.
        disconnect();
        if (rc == CURLE_USE_SSL_FAILED)
            throw TlsRefused(QStringLiteral("O servidor FTP %1 não oferece conexão segura (TLS), exigida nesta estação")
                                 .arg(server.host));
        throw NetError(detail::curlError(rc, errbuf));
    }
    m_connected = true;
}

void FtpSession::upload(const QString& localPath, const QString& remoteName)
{
    if (!m_connected)
        throw NetError(QStringLiteral("FTP não conectado"));
    checkRemoteName(remoteName);
    QFile in(localPath);
    if (!in.open(QIODevice::ReadOnly))
        throw NetError(QStringLiteral("Não foi possível ler ") + localPath);
    // Upload URL: the folder URL followed by the encoded file name.
    const QByteArray url = folderUrl() + QUrl::toPercentEncoding(remoteName);
    const detail::Curl& lc = detail::libcurl();
    auto* curl = static_cast<CURL*>(m_curl);
    char errbuf[CURL_ERROR_SIZE] = {0};
    CURLcode rc = CURLE_OK;
    // At most two attempts. The second runs only when the first failed with a code
    // droppedConnection lists, and it forces a new connection.
    for (int attempt = 0; attempt < 2; ++attempt) {
        setCommon();
        // Rewound so a retry sends the file from its first byte.
        in.seek(0);
        // Cleared so a message from the first attempt is not reported for the second.
        errbuf[0] = 0;
        lc.easy_setopt(curl, CURLOPT_URL, url.constData());
        lc.easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        lc.easy_setopt(curl, CURLOPT_READFUNCTION, readFromFile);
        lc.easy_setopt(curl, CURLOPT_READDATA, &in);
        lc.easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(in.size()));
        lc.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        if (attempt > 0)
            lc.easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        rc = lc.easy_perform(curl);
        lc.easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
        if (rc == CURLE_OK || !droppedConnection(rc))
            break;
    }
    // Unlike a failed connect, a failed upload keeps the session connected.
    if (rc != CURLE_OK) {
        if (rc == CURLE_USE_SSL_FAILED)
            throw TlsRefused(QStringLiteral("O servidor FTP %1 não oferece conexão segura (TLS), exigida nesta estação")
                                 .arg(m_server.host));
        throw NetError(detail::curlError(rc, errbuf));
    }
}

}  // namespace net
