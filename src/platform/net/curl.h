#pragma once
// What the libcurl transfers share. libcurl (with its TLS, LDAP and SSH libraries) is opened at the
// first transfer, not linked: the program starts without it.
#include <curl/curl.h>
#include <QString>

namespace net::detail {

// The libcurl functions the transfers call.
struct Curl {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_reset) easy_reset;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_mime_init) mime_init;
    decltype(&::curl_mime_free) mime_free;
    decltype(&::curl_mime_addpart) mime_addpart;
    decltype(&::curl_mime_data) mime_data;
    decltype(&::curl_mime_type) mime_type;
    decltype(&::curl_mime_encoder) mime_encoder;
    decltype(&::curl_mime_filedata) mime_filedata;
    decltype(&::curl_mime_filename) mime_filename;
};

// libcurl, opened and initialised once for the whole program. Throws NetError saying why when it
// cannot be loaded.
const Curl& libcurl();
// The text of a failed transfer: libcurl's error buffer when it says something, else its code's text.
QString curlError(int code, const char* errorBuffer);

}  // namespace net::detail
