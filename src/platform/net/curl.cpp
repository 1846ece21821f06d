#include "platform/net/curl.h"

#include <curl/curl.h>

namespace net::detail {

void ensureCurl()
{
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

QString curlError(int code, const char* errorBuffer)
{
    return QString::fromUtf8(errorBuffer && errorBuffer[0] ? errorBuffer : curl_easy_strerror(CURLcode(code)));
}

}  // namespace net::detail
