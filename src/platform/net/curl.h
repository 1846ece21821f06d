#pragma once
// What the libcurl transfers share.
#include <QString>

namespace net::detail {

// Initialises libcurl once for the whole program.
void ensureCurl();
// The text of a failed transfer: libcurl's error buffer when it says something, else its code's text.
QString curlError(int code, const char* errorBuffer);

}  // namespace net::detail
