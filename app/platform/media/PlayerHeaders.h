#pragma once
#include "platform/media/MediaEngine.h"

// The headers the players send with every open.
namespace PlayerHeaders {

// The fixed browser user agent streams and file servers are asked with.
QString userAgent();

// A stream's own headers (from its channel list) after the fixed User-Agent, which a
// User-Agent of its own replaces.
MediaHeaders forStream(const MediaHeaders &own);

// User-Agent and Authorization "Basic <credential>" (just "Basic " for local files).
MediaHeaders withCredential(const QString &credential);

} // namespace PlayerHeaders
