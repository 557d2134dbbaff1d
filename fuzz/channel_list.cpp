// A channel-list source as fetched or imported: decoded from bytes, then parsed (plain M3U,
// "name,address" lines, or the encrypted form).
#include "atv/ChannelListParser.h"
#include "platform/text/TextDecoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> text = TextDecoding::decode(bytes);
    if (!text)
        return 0;
    const QList<ChannelList> groups = ChannelListParser::parse(*text, QStringLiteral("Other"));
    // What was read must survive the way it is stored.
    const QString stored = ChannelList::listToJsonText(groups);
    if (ChannelList::listFromJsonText(stored).value_or(QList<ChannelList>()) != groups)
        __builtin_trap();
    return 0;
}
