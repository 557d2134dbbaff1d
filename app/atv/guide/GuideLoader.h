#pragma once
#include "atv/guide/GuideStore.h"
#include "atv/guide/ListChannelTags.h"

#include <QList>
#include <QString>

class QIODevice;

// Reads a downloaded guide into the store, keeping only the programmes of the list's
// channels that run between now and 48 h ahead (in the channel's own shifted time).
// Runs on a worker: it reads a stream of any size with flat memory.
class GuideLoader
{
public:
    static constexpr qint64 kWindowMs = 48 * 3600 * 1000LL;

    struct Result
    {
        bool ok = false;
        QString error; // for the user, when !ok
        int matchedChannels = 0;
        qint64 programmes = 0;
        qint64 bytes = 0;
    };

    static Result load(QIODevice &guide, const QList<ListChannel> &channels, qint64 nowMs, GuideStore &store, GuideInfo info);
};
