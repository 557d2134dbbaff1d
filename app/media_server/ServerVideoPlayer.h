#pragma once
#include "files/players/FileVideoPlayer.h"
#include "models/NetworkFolder.h"

#include <QtQml/qqmlregistration.h>

class MediaServerClient;

// Plays titles of a media server and keeps the server informed: the playback information
// before each title (stream, subtitles, saved position, session id), the server's identity
// with every stream and subtitle request, a start report per title, a progress report
// every 10 s and a stop report on leaving. Everything else is the folder player's.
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

    // The playback-information request's body: the device profile, keys in their order.
    static QByteArray playbackInfoBody();

protected:
    MediaHeaders requestHeaders() const override;
    HttpHeaders subtitleHeaders() const override;
    void prepareItem(bool firstOpen, std::function<void()> go) override;
    void itemStarted() override;
    void onPosition(qint64 ms) override;
    void closing() override;

private:
    void readPlaybackInfo(Item &item, const HttpResponse &response);
    void report(const QString &path, const QString &body);
    QString reportFields(const QStringList &order) const;
    void scheduleProgress(int generation);

    NetworkFolder m_folder;
    MediaServerClient *m_client;
    QString m_displayName;
    QString m_sessionId;
    qint64 m_lastPositionMs = 0;
    int m_progressGeneration = 0; // raised to end the running progress timer
};
