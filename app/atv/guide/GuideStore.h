#pragma once
#include "atv/guide/GuideProgramme.h"

#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// What the stored guide was made from, and how well it fitted the list.
struct GuideInfo
{
    qint64 fetchedAtMs = 0; // 0: no guide stored
    QString fingerprint; // the list channels and guide addresses it was made for
    QString guideUrl;
    int matchedChannels = 0;
    int listChannels = 0;
    int addresses = 0; // the guide addresses tried for it
    int unreadAddresses = 0; // of those, the ones that gave nothing (the others are merged)

    // The latest refresh stored nothing; the guide above (if any) is kept.
    enum Failure { NoFailure, NotDownloaded, NotRead, NotStored };
    Failure failure = NoFailure;
    qint64 failedAtMs = 0;
    QString failedFor; // the fingerprint it was to be made for
};

struct NowNext
{
    GuideProgramme now; // title empty: nothing on now
    GuideProgramme next;
    bool hasNow() const { return now.stopMs > 0; }
    bool hasNext() const { return next.stopMs > 0; }
};

// The programme guide in a database file of its own (it is cache: losing it costs one
// download). One instance per thread: the refresh writes through its own while the screens
// read through theirs; WAL lets them read the old guide until the new one is committed.
class GuideStore
{
public:
    enum class Access { ReadWrite, ReadOnly };
    // ReadOnly opens nothing when no guide was ever stored, and never waits on a writer.
    explicit GuideStore(const QString &path, Access access = Access::ReadWrite);
    ~GuideStore();
    GuideStore(const GuideStore &) = delete;
    GuideStore &operator=(const GuideStore &) = delete;

    static QString defaultPath(); // guide.sqlite in the cache folder
    bool isOpen() const { return m_db != nullptr; }

    GuideInfo info() const;
    NowNext nowNext(const QString &channel, qint64 atMs) const;
    // Programmes of a channel that overlap [fromMs, toMs), in time order.
    QList<GuideProgramme> programmes(const QString &channel, qint64 fromMs, qint64 toMs) const;
    bool hasChannel(const QString &channel) const;

    // The whole guide is replaced in one transaction: readers see the old one or the new.
    // A write refused on the way (a full disk) fails the commit: no guide stored in part.
    bool beginReplace();
    void add(const QString &channel, const GuideProgramme &programme);
    bool commitReplace(const GuideInfo &info);
    void rollback();
    // Within a replacement, what one guide address adds: kept, or undone when it fails.
    bool beginPart();
    void keepPart();
    void dropPart();
    // A refresh that stored nothing, told beside the guide that stays (outside any
    // replacement); the next commitReplace clears it.
    bool noteFailure(GuideInfo::Failure failure, qint64 atMs, const QString &fingerprint);
    bool clear(); // no guide any more: nothing is shown

private:
    sqlite3_stmt *prepared(int slot, const char *sql) const;
    void fillTimes(const QString &channel, NowNext &result, qint64 atMs) const;

    sqlite3 *m_db = nullptr;
    bool m_writeFailed = false; // since beginReplace
    mutable sqlite3_stmt *m_statements[6] = {};
};
