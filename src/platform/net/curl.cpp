/*
 * Opens libcurl at run time and hands out its function table. The first call to libcurl() loads
 * the library, resolves every function and runs the global initialisation. That result, error
 * included, is kept for the life of the program.
 */
#include "platform/net/curl.h"

#include "platform/net/ftp.h"  // NetError
#include "platform/os/biblioteca.h"

namespace net::detail {

namespace {

// Fills each pointer of the table from the library by its exported name.
void resolveCurl(os::Biblioteca& lib, Curl& f)
{
    lib.resolve(f.global_init, "curl_global_init");
    lib.resolve(f.easy_strerror, "curl_easy_strerror");
    lib.resolve(f.easy_init, "curl_easy_init");
    lib.resolve(f.easy_setopt, "curl_easy_setopt");
    lib.resolve(f.easy_perform, "curl_easy_perform");
    lib.resolve(f.easy_cleanup, "curl_easy_cleanup");
    lib.resolve(f.easy_reset, "curl_easy_reset");
    lib.resolve(f.slist_append, "curl_slist_append");
    lib.resolve(f.slist_free_all, "curl_slist_free_all");
    lib.resolve(f.mime_init, "curl_mime_init");
    lib.resolve(f.mime_free, "curl_mime_free");
    lib.resolve(f.mime_addpart, "curl_mime_addpart");
    lib.resolve(f.mime_data, "curl_mime_data");
    lib.resolve(f.mime_type, "curl_mime_type");
    lib.resolve(f.mime_encoder, "curl_mime_encoder");
    lib.resolve(f.mime_filedata, "curl_mime_filedata");
    lib.resolve(f.mime_filename, "curl_mime_filename");
}

}  // namespace

const Curl& libcurl()
{
    // A function-local static, built once even under concurrent first calls. A failed load is not
    // retried: every later call throws the same message.
    static const os::Carga<Curl> c = [] {
        const QString uso = QStringLiteral("transferências FTP e email");
        os::Carga<Curl> r = os::carrega<Curl>(QStringLiteral(CLINICA_LIBCURL), uso, resolveCurl);
        // Global initialisation runs only when loading and resolving succeeded.
        if (r.erro.isEmpty() && r.f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            r.erro = QStringLiteral("A biblioteca %1 (%2) não iniciou").arg(QStringLiteral(CLINICA_LIBCURL), uso);
        return r;
    }();
    if (!c.erro.isEmpty())
        throw NetError(c.erro);
    return c.f;
}

QString curlError(int code, const char* errorBuffer)
{
    // An empty error buffer, as when libcurl wrote nothing, falls back to the generic text for the
    // code.
    return QString::fromUtf8(errorBuffer && errorBuffer[0] ? errorBuffer : libcurl().easy_strerror(CURLcode(code)));
}

}  // namespace net::detail
