#include "platform/net/ftp.h"

#include "platform/net/curl.h"

#include <curl/curl.h>
#include <QFile>
#include <QUrl>

namespace net {
namespace {

size_t writeToFile(char* data, size_t size, size_t count, void* userdata)
{
    auto* f = static_cast<QFile*>(userdata);
    return static_cast<size_t>(f->write(data, qint64(size * count)));
}

}  // namespace

void ftpDownload(const FtpServer& server, const QString& remoteName, const QString& localPath)
{
    detail::ensureCurl();
    if (remoteName.isEmpty() || remoteName.contains(QLatin1Char('/')) || remoteName.contains(QLatin1Char('\\')))
        throw NetError(QStringLiteral("Nome de arquivo inválido: ") + remoteName);
    for (QChar c : remoteName)
        if (c.unicode() < 32)
            throw NetError(QStringLiteral("Nome de arquivo inválido"));

    if (QFile::exists(localPath) && !QFile::remove(localPath))
        throw NetError(QStringLiteral("Não foi possível substituir ") + localPath);

    const QByteArray url = "ftp://" + QUrl::toPercentEncoding(server.host, ":[]") + ":" +
                           QByteArray::number(server.port) + "/" + QUrl::toPercentEncoding(remoteName);
    QFile out(localPath);
    if (!out.open(QIODevice::WriteOnly))
        throw NetError(QStringLiteral("Não foi possível gravar ") + localPath);

    CURL* curl = curl_easy_init();
    if (!curl)
        throw NetError(QStringLiteral("FTP indisponível"));
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray user = server.user.toUtf8();
    const QByteArray pass = server.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(server.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(server.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(server.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    out.close();
    if (rc != CURLE_OK) {
        QFile::remove(localPath);
        if (rc == CURLE_USE_SSL_FAILED)
            throw TlsRefused(QStringLiteral("O servidor FTP %1 não oferece conexão segura (TLS), exigida nesta estação")
                                 .arg(server.host));
        if (rc == CURLE_REMOTE_FILE_NOT_FOUND)
            throw RemoteFileMissing(detail::curlError(rc, errbuf));
        throw NetError(detail::curlError(rc, errbuf));
    }
}

}  // namespace net
