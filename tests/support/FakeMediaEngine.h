#pragma once
#include "platform/media/MediaEngine.h"

#include <QStringList>

// A media engine that plays nothing: it records what it was asked and reports what the
// test tells it to, so player logic runs in milliseconds. Opens are accepted at once
// (on the next event-loop turn, as the real engine does) unless the address is in failing.
class FakeMediaEngine : public MediaEngine
{
    Q_OBJECT
public:
    explicit FakeMediaEngine(QObject *parent = nullptr) : MediaEngine(parent) {}

    QStringList addresses;       // every address opened, in order
    QList<MediaHeaders> headers; // with each open
    QList<std::optional<qint64>> starts; // with each open
    QStringList failing;         // addresses that fail with an error
    int openDelayMs = 0;         // how long an open takes to answer (and to show a picture)
    int stops = 0;
    bool released = false;

    void open(const QString &location, const MediaHeaders &h = {}, std::optional<qint64> startMs = std::nullopt,
              Completion done = {}) override;
    void play() override { setPlayingState(true); }
    void pause() override { setPlayingState(false); }
    void stop() override;
    void seekTo(int, Completion done = {}) override { finish(std::move(done), true); }
    void setRate(double rate) override { setRateState(rate); }
    void setAudioTrack(const QString &) override {}
    void setSubtitleTrack(const QString &) override {}
    void setSubtitleFile(const QString &, const QString & = {}, const QString & = {}, Completion done = {}) override
    {
        finish(std::move(done), true);
    }
    void setSubtitleText(const QString &, const QString & = {}, const QString & = {}, Completion done = {}) override
    {
        finish(std::move(done), true);
    }
    void setSubtitleClearance(double share) override { setSubtitleClearanceState(share); }
    void release() override;

    // The stream playing now reaches `ms`.
    void playTo(qint64 ms) { setPositionState(ms); }
    // The stream playing now ends.
    void finishStream() { setCompletedState(true); }

private:
    void finish(Completion done, bool ok);
    int m_generation = 0;
};
