// A PROPFIND answer from a WebDAV server.
#include "platform/webdav/WebdavMultistatus.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    // Both paths are constants, so only the body varies; reading failed afterwards merely uses the
    // result, whatever its value.
    const WebdavListing listing = WebdavMultistatus::parse(body, QStringLiteral("/dav/movies/"), QStringLiteral("/movies/"));
    (void)listing.failed;
    return 0;
}
