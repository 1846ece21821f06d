#include "platform/net/curl.h"

#include "platform/net/ftp.h"  // NetError
#include "platform/os/biblioteca.h"

namespace net::detail {

namespace {

struct Carga {
    Curl f{};
    QString erro;
};

Carga carrega()
{
    Carga c;
    os::Biblioteca lib(QStringLiteral(CLINICA_LIBCURL), QStringLiteral("transferências FTP e email"));
    lib.resolve(c.f.global_init, "curl_global_init");
    lib.resolve(c.f.easy_strerror, "curl_easy_strerror");
    lib.resolve(c.f.easy_init, "curl_easy_init");
    lib.resolve(c.f.easy_setopt, "curl_easy_setopt");
    lib.resolve(c.f.easy_perform, "curl_easy_perform");
    lib.resolve(c.f.easy_cleanup, "curl_easy_cleanup");
    lib.resolve(c.f.easy_reset, "curl_easy_reset");
    lib.resolve(c.f.slist_append, "curl_slist_append");
    lib.resolve(c.f.slist_free_all, "curl_slist_free_all");
    lib.resolve(c.f.mime_init, "curl_mime_init");
    lib.resolve(c.f.mime_free, "curl_mime_free");
    lib.resolve(c.f.mime_addpart, "curl_mime_addpart");
    lib.resolve(c.f.mime_data, "curl_mime_data");
    lib.resolve(c.f.mime_type, "curl_mime_type");
    lib.resolve(c.f.mime_encoder, "curl_mime_encoder");
    lib.resolve(c.f.mime_filedata, "curl_mime_filedata");
    lib.resolve(c.f.mime_filename, "curl_mime_filename");
    c.erro = lib.erro();
    if (c.erro.isEmpty() && c.f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        c.erro = QStringLiteral("A biblioteca %1 (transferências FTP e email) não iniciou").arg(QStringLiteral(CLINICA_LIBCURL));
    return c;
}

}  // namespace

const Curl& libcurl()
{
    static const Carga c = carrega();
    if (!c.erro.isEmpty())
        throw NetError(c.erro);
    return c.f;
}

QString curlError(int code, const char* errorBuffer)
{
    return QString::fromUtf8(errorBuffer && errorBuffer[0] ? errorBuffer : libcurl().easy_strerror(CURLcode(code)));
}

}  // namespace net::detail
