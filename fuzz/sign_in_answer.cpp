// A media server's answer to the sign-in: the token and user id every later request uses.
#include "media_server/SignInAnswer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<SignInAnswer::User> user = SignInAnswer::read(200, body);
    if (user && (user->token.isNull() || user->userId.isNull()))
        __builtin_trap(); // a usable answer always has both
    return 0;
}
