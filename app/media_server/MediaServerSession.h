#pragma once
#include "media_server/PlaybackReports.h"
#include "media_server/ServerAnswer.h"
#include "media_server/TitleRecords.h"
#include "models/Item.h"
#include "models/NetworkFolder.h"
#include "platform/http/HttpOptions.h"
#include "tool/Preferences.h"

#include <QObject>

#include <functional>

class EventBus;
class MediaServerClient;
class Screen;
struct ScreenContext;

// One account on a media server, as the screens see it: every request it takes, answered
// as typed records or a failure, and the addresses of its pictures and streams. The path
// form a server is found to take is kept in `prefs` with its source; what changes on the
// server for others to follow is published on `events`. Answers go to `done` only while
// `context` lives.
class MediaServerSession : public QObject
{
    Q_OBJECT
public:
    template <typename T>
    using Done = std::function<void(const ServerAnswer<T> &)>;
    // Titles a library page holds at most; a full page means more may follow.
    static const int pageSize;

    MediaServerSession(const NetworkFolder &folder, const Preferences &prefs, EventBus *events = nullptr,
                       QObject *parent = nullptr);
    ~MediaServerSession() override;
    // The session the context hands out for the account, else a new one owned by `owner`.
    static MediaServerSession *of(const ScreenContext &context, const NetworkFolder &account, QObject *owner);

    const NetworkFolder &folder() const { return m_folder; }

    // The movie and series libraries (and the others the server has) of the account.
    void libraries(const QObject *context, Done<ItemList> done);
    // One page of a movie or series library from `start`, in the order given.
    void libraryPage(const QString &library, int start, const QString &sortBy, const QString &sortOrder, bool series,
                     const QObject *context, Done<ItemList> done);
    void favorites(const QObject *context, Done<ItemList> done);
    void resume(const QObject *context, Done<ItemList> done);
    // `keyword` as the user typed it, trimmed.
    void search(const QString &keyword, const QObject *context, Done<ItemList> done);
    void details(const QString &id, const QObject *context, Done<TitleInfo> done);
    void seasons(const QString &series, const QObject *context, Done<QList<Season>> done);
    // A season's episodes for the series screen (with their details) …
    void episodes(const QString &series, const QString &season, const QObject *context, Done<ItemList> done);
    // … and for a resumed episode's playlist.
    void seasonEpisodes(const QString &series, const QString &season, const QObject *context, Done<ItemList> done);
    // Marks or unmarks a title without waiting for the server; favoriteChanged follows at once.
    void setFavorite(const QString &id, bool favorite);
    void playbackInfo(const QString &id, const QObject *context, Done<PlaybackInfo> done);

    // A new queue for a player's reports; it outlives the player (PlaybackReports).
    PlaybackReports *newReports() const;
    // Queues the stop report of `itemId`; with `announce`, PlaybackStoppedEvent follows once
    // the server has taken it (or it failed), so the lists of resume points reload.
    void reportStop(PlaybackReports &reports, const QByteArray &body, const QString &itemId, bool announce) const;
    // The body of a report on `itemId` at `positionMs`, members in the order servers expect.
    static QByteArray reportBody(PlaybackReports::Kind kind, const QString &itemId, const QString &playSessionId,
                                 qint64 positionMs);
    // The playback-information request's body: the device profile, keys in their order.
    static QByteArray playbackInfoBody();

    // When the answer said the account is signed out, opens its sign-in form on `screen`
    // (SignInRepair) and returns true.
    bool offerSignIn(Screen *screen, bool signedOut, std::function<void(const NetworkFolder &signedIn)> signedIn) const;

    QString primaryImage(const QString &id, const QString &tag, int width) const;
    QString backdropImage(const QString &id, const QString &tag, int width) const;
    // The server's identity, for the picture loader, the engine and subtitle requests.
    HttpHeaders requestHeaders() const;

Q_SIGNALS:
    void favoriteChanged(const QString &id, bool favorite);

private:
    void list(const QString &path, int rule, const QObject *context, Done<ItemList> done);
    QString user() const;

    NetworkFolder m_folder;
    EventBus *m_events;
    MediaServerClient *m_client;
};
