#pragma once
#include "atv/guide/GuideNowNext.h"
#include "atv/guide/GuideStore.h"

#include <QObject>
#include <QString>

#include <memory>

class Clock;

// The stored guide as a screen reads it: what runs now and next on a channel, kept up to
// date for the one channel a screen shows (the progress moves, the next programme takes
// over). Reads the store on the UI thread: a look-up is an index search of microseconds.
class ChannelGuide : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 30 * 1000;

    ChannelGuide(Clock &clock, QString storePath, QObject *parent = nullptr);
    ~ChannelGuide() override;

    GuideNowNext *shown() const { return m_shown; }
    void showChannel(const QString &name);
    NowNext lookUp(const QString &name) const;
    bool hasChannel(const QString &name) const;
    bool isEmpty() const; // no guide stored
    GuideInfo info() const;
    qint64 nowMs() const;
    QList<GuideProgramme> programmes(const QString &name, qint64 fromMs, qint64 toMs) const;

    // The refresh stored another guide: read it from now on.
    void reload();

Q_SIGNALS:
    void reloaded();

private:
    void tick();

    Clock &m_clock;
    QString m_storePath;
    std::unique_ptr<GuideStore> m_store;
    GuideNowNext *m_shown;
    QString m_shownChannel;
    bool m_ticking = false;
};
