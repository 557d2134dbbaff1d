// The stored array of groups, read back at every opening of the player, and the protected
// form it is kept in.
#include "models/ChannelList.h"
#include "tool/Crypto.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    (void)ChannelList::listFromJsonText(text);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    for (const QJsonValue &group : document.array())
        (void)ChannelList::fromJson(group.toObject());
    (void)aesDecode(QString::fromLatin1(bytes));
    return 0;
}
