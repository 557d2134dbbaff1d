#pragma once
#include "atv/guide/ListChannelTags.h"
#include "models/ChannelList.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Clock;
class LiveTvLibrary;

// Keeps the stored guide in line with the loaded list, in the background: it is fetched
// again when it is 12 h old, or was made for another list or guide address, and cleared when
// the list names no guide. Every address the list names is read, one after another, and
// merged. A refresh that stores nothing keeps the guide before it and is tried again within
// the hour. While it lives (the Live TV player owns it) it checks again by itself when the
// guide falls due. Reading the list, downloading and reading the guides and writing the
// store all happen on the idle thread.
class GuideRefresh : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxAgeMs = 12 * 3600 * 1000LL;
    static constexpr qint64 kRetryMs = 30 * 60 * 1000LL;
    // A list may name a hundred guides; past these many the rest are not tried.
    static constexpr int kMaxAddresses = 128;

    // The library tells which list is loaded and its text.
    GuideRefresh(LiveTvLibrary *library, Clock &clock, QString storePath, QObject *parent = nullptr);

    void refreshIfDue(const QList<ChannelList> &groups);
    // No more checks of its own accord (the player closed).
    void stop();
    bool running() const { return m_running; }

    // The guide addresses for a list: the typed one, else those the list names.
    static QStringList guideUrlsFor(const QString &typedUrl, const ListChannelTags &tags);
    // Identifies what a stored guide was made from: its addresses and the list's channels
    // with their guide attributes.
    static QString fingerprintOf(const QStringList &guideUrls, const QList<ListChannel> &channels);

Q_SIGNALS:
    void updated(); // another guide (or none) is stored now
    void failed(const QString &message);
    void finished(); // after every refreshIfDue, whatever came of it

private:
    struct Plan
    {
        enum Step { Nothing, Clear, Fetch } step = Nothing;
        QStringList guideUrls;
        bool localAllowed = false; // the list is a file here, or the address was typed
        QString fingerprint;
        QList<ListChannel> channels;
        qint64 dueMs = 0; // when to look again; 0: not until the list changes
    };
    struct Outcome
    {
        bool stored = false;
        QString error;
        qint64 dueMs = 0;
    };
    void run(const QList<ChannelList> &groups, bool quiet);
    void fetch(const Plan &plan);
    void finish(bool changed, const QString &error, qint64 dueMs);
    static Outcome fetchAll(const Plan &plan, qint64 nowMs, const QString &storePath);

    QPointer<LiveTvLibrary> m_library;
    Clock &m_clock;
    QString m_storePath;
    bool m_running = false;
    bool m_quiet = false; // a check of its own accord: failures are told in the settings only
    bool m_again = false;
    bool m_againQuiet = false;
    bool m_stopped = false;
    quint64 m_checks = 0; // only the latest scheduled check runs
    QList<ChannelList> m_groups;
};
