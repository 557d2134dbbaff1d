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
    QList<int> seeks;            // every seek's target, in seconds, as it reached the engine
    QStringList audioChoices;    // every audio track id chosen
    QStringList subtitleChoices; // every subtitle track id chosen

    void seekTo(int seconds, Completion done = {}) override
    {
        seeks.append(seconds);
        finish(std::move(done), true);
    }
    void setRate(double rate) override { setRateState(rate); }
    void setAudioTrack(const QString &id) override;
    void setSubtitleTrack(const QString &id) override;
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
    void knowLength(qint64 ms) { setDurationState(ms); }
    // The media's own tracks (the pseudo tracks come first), and which of them play.
    void showTracks(const QList<MediaTrack> &audio, const QList<MediaTrack> &subtitles,
                    const QString &currentAudio = QStringLiteral("auto"),
                    const QString &currentSubtitle = QStringLiteral("auto"));
    // The stream playing now ends.
    void finishStream() { setCompletedState(true); }

private:
    void finish(Completion done, bool ok);
    int m_generation = 0;
};
