#pragma once
#include "files/players/FileVideoPlayer.h"
#include "media_server/PlaybackReports.h"
#include "media_server/TitleRecords.h"
#include "models/NetworkFolder.h"

#include <QPointer>

#include <QtQml/qqmlregistration.h>

class MediaServerSession;

// Plays titles of a media server and keeps the server informed: the playback information
// before each title (stream, subtitles, saved position, session id), the server's identity
// with every stream and subtitle request, a start report per title at its start position,
// a progress report every 10 s and a stop report at its own last position when the title
// is left (for the next one, by Back, or by the program's end). Everything else is the
// folder player's.
class ServerVideoPlayer : public FileVideoPlayer
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    ServerVideoPlayer(const ScreenContext &context, const ServerPlayerArgs &args, QObject *parent = nullptr);
    ~ServerVideoPlayer() override;

    QString title() const override { return m_displayName; }
    QString sessionId() const { return m_sessionId; }
    qint64 lastPositionMs() const { return m_lastPositionMs; }

protected:
    MediaHeaders requestHeaders() const override;
    HttpHeaders subtitleHeaders() const override;
    void prepareItem(bool firstOpen, std::function<void()> go) override;
    void itemStarted() override;
    void closing() override;

private:
    void readPlaybackInfo(Item &item, const PlaybackInfo &info);
    QByteArray reportBody(PlaybackReports::Kind kind) const;
    void scheduleProgress(int generation);
    // The stop report of the title playing, once; `settled` after the server's answer.
    void reportStop(bool leaving);
    void quitting();

    NetworkFolder m_folder;
    MediaServerSession *m_session;
    QPointer<PlaybackReports> m_reports; // outlives the screen until its reports settled
    QString m_displayName;
    QString m_sessionId;
    QString m_playingId;         // the title whose start report went out, until its stop
    std::optional<qint64> m_firstStartMs;
    qint64 m_lastPositionMs = 0; // of the title playing
    int m_progressGeneration = 0; // raised to end the running progress timer
    int m_infoGeneration = 0;     // raised per playback-information request: older answers are dropped
    bool m_stopSent = false;      // the screen's last stop report is out
};
