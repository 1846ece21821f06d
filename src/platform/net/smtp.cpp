/*
 * Sends one e-mail through libcurl's SMTP support. smtpSend first rejects a malformed host,
 * address or header value, and any attachment that cannot be opened. It then builds the URL from
 * the security setting, sets the login, TLS and time-out options, and lists the envelope recipient
 * and the headers. The body is one MIME message: a quoted-printable text part followed by one
 * base64 part per attachment, sent in a single perform. encodeHeaderText turns non-ASCII header
 * text into RFC 2047 encoded words. The curl handle, the MIME tree and the header lists are held
 * by unique_ptr deleters, so they are freed on any throw or return.
 */
#include "platform/net/smtp.h"

#include "platform/net/curl.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QUuid>
#include <memory>

namespace net {
namespace {

// A line break or other control character in a header value would let it add headers of its own.
bool hasControl(const QString& s)
{
    // Code units below 32 (CR, LF, tab and the rest) and DEL count; anything above 126 passes
    // here.
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

// Accepts only a bare address: exactly one '@', not at either end, and no angle brackets, spaces
// or control characters, because smtpSend adds the brackets itself. For example "a@b" passes,
// while "Ana <a@b>" and "a@b@c" throw. `what` names the field in the error text.
void checkAddress(const QString& address, const QString& what)
{
    const QString a = address.trimmed();
    if (a.isEmpty() || hasControl(a) || a.contains(QLatin1Char('<')) || a.contains(QLatin1Char('>')) ||
        a.contains(QLatin1Char(' ')) || a.count(QLatin1Char('@')) != 1 || a.startsWith(QLatin1Char('@')) ||
        a.endsWith(QLatin1Char('@')))
        throw NetError(QStringLiteral("Endereço de email inválido (%1): %2").arg(what, a));
}

void checkHeader(const QString& value, const QString& what)
{
    if (hasControl(value))
        throw NetError(QStringLiteral("Texto inválido no cabeçalho do email (%1)").arg(what));
}

// Control characters count as plain here; smtpSend rejects them through checkHeader before
// encoding.
bool isPlainAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 126)
            return false;
    return true;
}

// RFC 5322 date, in English whatever the machine's language.
QByteArray mailDate()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t")).toUtf8();
}

struct CurlDeleter {
    void operator()(CURL* c) const { detail::libcurl().easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { detail::libcurl().mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { detail::libcurl().slist_free_all(l); }
};

// When the list already exists, slist_append returns that same head, so release() comes before
// reset() to keep reset from freeing the list it is about to own again. On a null return the old
// list stays owned and is freed on unwind.
void append(std::unique_ptr<curl_slist, ListDeleter>& list, const QByteArray& line)
{
    curl_slist* l = detail::libcurl().slist_append(list.get(), line.constData());
    if (!l)
        throw NetError(QStringLiteral("Memória insuficiente para o email"));
    (void)list.release();
    list.reset(l);
}

}  // namespace

// ASCII text goes through unchanged. Other text becomes space-separated base64 words of at most 45
// UTF-8 bytes each, so each word is at most 72 characters: 10 for "=?UTF-8?B?", 60 of base64 and 2
// for "?=".
QByteArray encodeHeaderText(const QString& text)
{
    if (isPlainAscii(text))
        return text.toUtf8();
    // Encoded words of at most 45 bytes of UTF-8 each, never splitting a character.
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += ' ';
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString ch(text[i]);
        // A surrogate pair is joined so a supplementary character converts to its four UTF-8 bytes
        // at once. For example a two-byte 'ç' arriving at a 44-byte chunk makes 46, so the chunk
        // is flushed first.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ch += text[++i];
        const QByteArray bytes = ch.toUtf8();
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

// All input checks run before a curl handle exists, so bad input throws without any network
// traffic.
void smtpSend(const SmtpServer& server, const MailMessage& message)
{
    const detail::Curl& lc = detail::libcurl();
    // A '/' would end the host part of the URL built below.
    if (server.host.trimmed().isEmpty() || hasControl(server.host) || server.host.contains(QLatin1Char('/')))
        throw NetError(QStringLiteral("Servidor de email inválido"));
    checkAddress(message.fromAddress, QStringLiteral("remetente"));
    checkAddress(message.to, QStringLiteral("destinatário"));
    checkHeader(message.fromName, QStringLiteral("nome do remetente"));
    checkHeader(message.subject, QStringLiteral("assunto"));
    for (const MailAttachment& a : message.attachments) {
        QFile f(a.path);
        // Opening each attachment here reports a missing file before anything is sent; libcurl
        // reads the file again during perform.
        if (!f.open(QIODevice::ReadOnly))
            throw NetError(QStringLiteral("Arquivo não encontrado: ") + a.path);
        checkHeader(a.name, QStringLiteral("anexo"));
        checkHeader(a.mimeType, QStringLiteral("anexo"));
    }

    const bool implicit =
        server.security == SmtpSecurity::Implicit || (server.security == SmtpSecurity::Auto && server.port == 465);
    // ':' and brackets are left unescaped so an IPv6 literal such as [::1] keeps its form.
    const QByteArray url = QByteArray(implicit ? "smtps://" : "smtp://") +
                           QUrl::toPercentEncoding(server.host.trimmed(), ":[]") + ":" +
                           QByteArray::number(server.port);

    // What the handle points at outlives it: declared first, freed last.
    char errbuf[CURL_ERROR_SIZE] = {0};
    std::unique_ptr<curl_slist, ListDeleter> rcpt;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    std::unique_ptr<CURL, CurlDeleter> curl(lc.easy_init());
    if (!curl)
        throw NetError(QStringLiteral("Email indisponível"));
    CURL* c = curl.get();
    const QByteArray user = server.user.toUtf8();
    const QByteArray pass = server.password.toUtf8();
    const QByteArray ca = server.caFile.toLocal8Bit();
    // The trimmed, bracketed addresses serve both the envelope (MAIL FROM, RCPT TO) and the From
    // and To headers.
    const QByteArray from = "<" + message.fromAddress.trimmed().toUtf8() + ">";
    const QByteArray to = "<" + message.to.trimmed().toUtf8() + ">";

    lc.easy_setopt(c, CURLOPT_URL, url.constData());
    lc.easy_setopt(c, CURLOPT_USERNAME, user.constData());
    lc.easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    lc.easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    if (!implicit)
        lc.easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    lc.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate's name to match the host.
    lc.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        lc.easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    lc.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(server.timeoutSeconds));
    // The transfer aborts when it moves under 1 byte per second for timeoutSeconds, a stall limit
    // rather than a limit on the whole send.
    lc.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lc.easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(server.timeoutSeconds));
    // Keeps libcurl from using signals for its time-outs.
    lc.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // libcurl writes its detailed reason here; it is passed to curlError on failure.
    lc.easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    lc.easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());

    append(rcpt, to);
    lc.easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    append(headers, "Date: " + mailDate());
    // A display name, when given, is encoded and placed before the bracketed address, e.g.
    // "Recepção" becomes "=?UTF-8?B?...?= <a@b>".
    append(headers,
           "From: " + (message.fromName.isEmpty() ? QByteArray() : encodeHeaderText(message.fromName) + " ") + from);
    append(headers, "To: " + to);
    append(headers, "Subject: " + encodeHeaderText(message.subject));
    // The domain is the text after the sender's '@', so the ID ends in the sender's domain.
    append(headers, "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" +
                        message.fromAddress.section(QLatin1Char('@'), 1).toUtf8() + ">");
    lc.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    mime.reset(lc.mime_init(c));
    QByteArray body = message.body.toUtf8();
    // Normalising to "\n" first and then expanding turns both "\r\n" and "\n" into one "\r\n",
    // never "\r\r\n".
    body.replace("\r\n", "\n");
    body.replace("\n", "\r\n");
    curl_mimepart* text = lc.mime_addpart(mime.get());
    lc.mime_data(text, body.constData(), size_t(body.size()));
    lc.mime_type(text, "text/plain; charset=UTF-8");
    lc.mime_encoder(text, "quoted-printable");
    for (const MailAttachment& a : message.attachments) {
        curl_mimepart* part = lc.mime_addpart(mime.get());
        // A failure to attach the path is reported as a missing file.
        if (lc.mime_filedata(part, a.path.toLocal8Bit().constData()) != CURLE_OK)
            throw NetError(QStringLiteral("Arquivo não encontrado: ") + a.path);
        // An empty display name falls back to the file's own name, without its folder.
        lc.mime_filename(part, (a.name.isEmpty() ? QFileInfo(a.path).fileName() : a.name).toUtf8().constData());
        lc.mime_type(part, a.mimeType.toUtf8().constData());
        lc.mime_encoder(part, "base64");
    }
    lc.easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    // One call connects, authenticates, sends the envelope and then the MIME message; any failure
    // becomes a NetError built from the code and the error buffer.
    const CURLcode rc = lc.easy_perform(c);
    if (rc != CURLE_OK)
        throw NetError(detail::curlError(rc, errbuf));
}

}  // namespace net
