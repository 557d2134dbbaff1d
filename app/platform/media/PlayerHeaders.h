#pragma once
#include "platform/media/MediaEngine.h"

// The headers the players send with every open.
namespace PlayerHeaders {

// The fixed browser user agent streams and file servers are asked with.
QString userAgent();

// User-Agent and Authorization "Basic <credential>" (just "Basic " for local files).
MediaHeaders withCredential(const QString &credential);

} // namespace PlayerHeaders
