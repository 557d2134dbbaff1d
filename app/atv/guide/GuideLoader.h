#pragma once
#include "atv/guide/GuideStore.h"
#include "atv/guide/ListChannelTags.h"

#include <QList>
#include <QString>

class QIODevice;

// Reads downloaded guides into the store, keeping only the programmes of the list's
// channels that run between now and 48 h ahead (in the channel's own shifted time).
// Several guides merge into one: a channel takes its programmes from the first guide that
// has it. A guide that fails to read adds nothing; nothing is stored until commit().
// Runs on a worker: it reads streams of any size with flat memory.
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

    GuideLoader(QList<ListChannel> channels, qint64 nowMs, GuideStore &store);
    ~GuideLoader();
    GuideLoader(const GuideLoader &) = delete;
    GuideLoader &operator=(const GuideLoader &) = delete;

    // Opens the replacement of the stored guide.
    bool begin();
    // One guide into the replacement; when it fails, what it added is taken out again.
    Result read(QIODevice &guide);
    // Every list channel has programmes already: no later guide can add anything.
    bool allFed() const { return m_fedCount == m_channels.size(); }
    // Stores the merged guide (matched and list counts are filled in), replacing the one
    // before. Without it, or after a failed one, the guide before stays as it was.
    Result commit(GuideInfo info);

    // Leaves the guide before as it was.
    void abandon();

    // One guide read and stored on its own.
    static Result load(QIODevice &guide, const QList<ListChannel> &channels, qint64 nowMs, GuideStore &store, GuideInfo info);

private:
    QList<ListChannel> m_channels;
    qint64 m_nowMs;
    GuideStore &m_store;
    QList<int> m_fedBy; // per list channel: the guide (1, 2, …) it takes programmes from; 0 none yet
    qsizetype m_fedCount = 0;
    int m_guides = 0;
    bool m_open = false;
};
