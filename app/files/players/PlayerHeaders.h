#pragma once
#include "platform/media/MediaEngine.h"

// The headers the file players send with every open.
namespace PlayerHeaders {

extern const QString userAgent;

// User-Agent and Authorization "Basic <credential>" (just "Basic " for local files).
MediaHeaders withCredential(const QString &credential);

} // namespace PlayerHeaders
