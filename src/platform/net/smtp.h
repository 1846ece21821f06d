#pragma once
// E-mail through SMTP with libcurl: LOGIN authentication, a plain-text body and file attachments.
// The connection is always encrypted and the server's certificate always verified: implicit TLS on
// port 465, STARTTLS (required, never optional) on any other port.
#include "platform/net/ftp.h"  // NetError

#include <QList>
#include <QString>

namespace net {

enum class SmtpSecurity {
    Auto,      // implicit TLS on port 465, STARTTLS elsewhere
    Implicit,  // TLS from the first byte
    StartTls,  // plain greeting, then STARTTLS before anything else
};

struct SmtpServer {
    QString host;
    int port = 587;
    QString user;
    QString password;  // handed to libcurl only; never part of a message or log
    // Certificate authorities to trust instead of the system's (a PEM file); empty for the system's.
    QString caFile;
    SmtpSecurity security = SmtpSecurity::Auto;
    int timeoutSeconds = 30;
};

struct MailAttachment {
    QString path;  // file read when the message is sent
    QString name;  // name shown to the recipient; the file's own name when empty
    QString mimeType = QStringLiteral("application/octet-stream");
};

struct MailMessage {
    QString fromAddress;
    QString fromName;
    QString to;
    QString subject;
    QString body;  // plain text, lines separated by "\n"
    QList<MailAttachment> attachments;
};

// Sends one message. Throws NetError with the reason (never the password) when an address or header
// is malformed, an attachment cannot be read, or the server cannot be reached, refuses the login or
// refuses the message.
void smtpSend(const SmtpServer& server, const MailMessage& message);

// A header value in RFC 2047 words when it is not plain ASCII (exposed for the tests).
QByteArray encodeHeaderText(const QString& text);

}  // namespace net
