/*
 * Fetches a loaded list's text: an address source waits for its kept copy, a file source is read
 * and decoded on each call.
 */
#include "atv/LoadedListText.h"

#include "atv/ChannelListStore.h"
#include "platform/text/TextDecoding.h"

#include <QFile>

QString LoadedListText::read() const
{
    if (fromAddress)
        return stored.valid() ? ChannelListStore::textFromStored(stored.get().value_or(QByteArray())) : QString();
    QFile file(source);
    if (source.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return TextDecoding::decode(file.readAll()).value_or(QString());
}
