#pragma once
#include "atv/guide/ListChannelTags.h"
#include "models/ChannelList.h"
#include "tool/Preferences.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Clock;

// Keeps the stored guide in line with the loaded list, in the background: it is fetched
// again when it is 12 h old, or was made for another list or guide address, and cleared when
// the list names no guide. Reading the list, downloading and reading the guide and writing
// the store all happen on the idle thread.
class GuideRefresh : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxAgeMs = 12 * 3600 * 1000LL;

    GuideRefresh(Preferences prefs, Clock &clock, QString storePath, QObject *parent = nullptr);

    void refreshIfDue(const QList<ChannelList> &groups);
    bool running() const { return m_running; }

    // The guide address for a list: the typed one, else the first the list names.
    static QString guideUrlFor(const QString &typedUrl, const ListChannelTags &tags);
    // Identifies what a stored guide was made from: its address and the list's channels
    // with their guide attributes.
    static QString fingerprintOf(const QString &guideUrl, const QList<ListChannel> &channels);

Q_SIGNALS:
    void updated(); // another guide (or none) is stored now
    void failed(const QString &message);
    void finished(); // after every refreshIfDue, whatever came of it

private:
    struct Plan
    {
        enum Step { Nothing, Clear, Fetch } step = Nothing;
        QString guideUrl;
        QString fingerprint;
        QList<ListChannel> channels;
    };
    void fetch(const Plan &plan);
    void finish(bool changed, const QString &error = {});

    Preferences m_prefs;
    Clock &m_clock;
    QString m_storePath;
    bool m_running = false;
    bool m_again = false;
    QList<ChannelList> m_againGroups;
};
