// Subtitle and channel-list files of unknown encoding.
#include "platform/text/TextDecoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Wraps the fuzzer's buffer without copying it, so bytes must not outlive this call.
    // Undecodable input simply skips the body below.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<QString> text = TextDecoding::decode(bytes))
        (void)text->size();
    return 0;
}
