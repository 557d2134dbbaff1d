#pragma once
#include "platform/media/MediaEngine.h"
#include "platform/media/mpv/MpvClient.h"
#include "platform/media/mpv/MpvOptions.h"

#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <memory>

struct mpv_event;

// The media engine on libmpv: one mpv core per player, created on the first open (or when a
// video surface attaches), never earlier. mpv's wakeup callback only queues a drain of the
// event queue on the UI thread; property changes are observed and cached; every command
// and property write is asynchronous.
class MpvMediaEngine : public MediaEngine
{
    Q_OBJECT
public:
    using Output = MpvOutput;
    struct Options
    {
        Output output = Output::Surface;
        MpvCore::OptionList extra; // applied after the defaults (for measurements)
    };

    explicit MpvMediaEngine(QObject *parent = nullptr);
    explicit MpvMediaEngine(const Options &options, QObject *parent = nullptr);
    ~MpvMediaEngine() override;

    void open(const QString &location, const MediaHeaders &headers = {},
              std::optional<qint64> startMs = std::nullopt, Completion done = {}) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seekTo(int seconds, Completion done = {}) override;
    void setRate(double rate) override;
    void setAudioTrack(const QString &trackId) override;
    void setSubtitleTrack(const QString &trackId) override;
    void setSubtitleFile(const QString &path, const QString &title = {},
                         const QString &language = {}, Completion done = {}) override;
    void setSubtitleText(const QString &text, const QString &title = {},
                         const QString &language = {}, Completion done = {}) override;
    void setSubtitleClearance(double share) override;
    void release() override;

    // Video surface hand-shake (MpvVideoItem). While a visible surface is attached but has
    // no render context yet, loading waits for it (briefly), since mpv's video output can
    // only start once the render context exists. A hidden surface renders nothing, so loads
    // go ahead; its video starts when it is shown.
    void attachVideoSurface();
    void detachVideoSurface();
    void setVideoSurfaceVisible(bool visible);
    Q_INVOKABLE void videoSurfaceReady(); // queued from the render thread
    bool videoSurfaceIsReady() const { return m_surfaceReady; }
    // Changes with every load and stop: the picture on the surface belongs to the media
    // before until mpv has a frame again.
    quint64 loadSerial() const { return m_loadSerial; }
    bool mediaLoaded() const { return m_fileLoaded; } // the latest load's media is open
    bool mediaStarted() const { return m_fileLoaded && m_restarted; } // ... and plays from its first frame
    // The current core, or null. The render thread reads it only while the UI thread is
    // blocked in the scene-graph synchronisation.
    std::shared_ptr<MpvCore> core() const { return m_client.core(); }

signals:
    void coreChanged();
    void loadStateChanged(); // mediaLoaded() or mediaStarted()

private:
    struct PendingOpen
    {
        QString location;
        MediaHeaders headers;
        std::optional<qint64> startMs;
        Completion done;
    };
    struct PendingSeek
    {
        quint64 id;
        Completion done;
        bool acknowledged = false;
    };

    bool ensureCore();
    void handleEvent(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void handleStartFile(const mpv_event &event);
    void handleFileLoaded();
    void handleEndFile(const mpv_event &event);
    void handlePlaybackRestart();
    void handleLogMessage(const mpv_event &event);

    void issueLoad();
    void finishOpen(bool ok);
    void whenLoaded(std::function<void(bool loaded)> action);
    void failPendingWork();
    void addSubtitle(const QString &url, const QString &title, const QString &language,
                     Completion done);
    void completeLater(Completion done, bool ok);
    bool mediaIsCurrent() const;
    void updatePlaying();
    void publishTracks();
    void applySubtitleClearance();
    void checkHardwareDecoding();
    QString errorText(int error) const;

    Options m_options;
    MpvClient m_client;
    bool m_released = false;

    std::optional<PendingOpen> m_open; // the latest open until accepted or failed
    bool m_loadDeferred = false;       // waiting for the video surface
    quint64 m_loadSerial = 0;          // loadfile commands sent
    bool m_awaitingLoadReply = false;  // the latest loadfile has not answered yet
    qint64 m_currentEntry = -1;        // playlist entry of the latest loadfile
    qint64 m_startedEntry = -1;        // playlist entry of the latest start-file
    bool m_fileLoaded = false;
    bool m_restarted = false;
    bool m_paused = false;
    QList<std::function<void(bool)>> m_afterLoad;
    QList<PendingSeek> m_seeks;
    quint64 m_nextSeekId = 1;
    QStringList m_loadMessages; // warnings of the current entry, for error texts
    // Learnt from this engine's first video, unless an earlier player learnt it already.
    bool m_hardwareDecodingChecked = false;

    qint64 m_durationMs = 0;
    QVariantList m_trackList;
    QString m_aid;
    QString m_sid;

    bool m_surfaceAttached = false;
    bool m_surfaceVisible = false;
    bool m_surfaceReady = false;
    bool m_videoNeedsReload = false; // loaded while no render context existed
    QTimer m_surfaceWait;
};
