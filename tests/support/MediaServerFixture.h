#pragma once
#include "TestHttpServer.h"

#include "models/NetworkFolder.h"

#include <QMutex>
#include <QStringList>

// An Emby / Jellyfin server for tests, on a TestHttpServer: sign-in, libraries, library pages
// in the three sort orders, favourites, continue watching, season episodes, search and
// pictures, answered in the shape real servers give (with members the program ignores).
// It checks the identity every request carries, as the server of its mode reads it.
class MediaServerFixture
{
public:
    enum class Mode {
        Classic,           // older Emby / Jellyfin: "/emby" routes, identity in "X-Emby-*"
        AuthorizationOnly, // Jellyfin 10.11 with legacy authorization off: "/emby" routes, "Authorization" only
        Current,           // Jellyfin 12: no "/emby" routes, "Authorization" only
    };

    struct Title
    {
        QString id;
        QString name;
        QString type = QStringLiteral("Movie"); // "Movie", "Series", "Episode", …
        int year = 0;                         // 0: no "ProductionYear"
        int added = 0;                        // order of addition (for "DateCreated")
        QString primaryTag = QStringLiteral("p");
        bool favorite = false;
    };
    struct Library
    {
        QString id;
        QString name;
        QString collectionType; // "movies", "tvshows", "music", …
        QList<Title> titles;
    };

    static constexpr auto userId = "4c2b1e7d9a";
    static constexpr auto token = "a9f3c0e1tok";

    explicit MediaServerFixture(Mode mode = Mode::Classic);

    // Scheme, host and port, as a source record holds it: no trailing "/".
    QString address() const { return m_server.url().toString().chopped(1); }
    TestHttpServer &server() { return m_server; }
    // A Movies source signed in to this server, as the sign-in screen records it.
    NetworkFolder source(const QString &kind = QStringLiteral("Emby")) const;

    void setAccount(const QString &userName, const QString &password);
    // Signs every device out: the token given so far is refused (401) from now on, and the
    // next sign-in gives a new one, which currentToken() tells.
    void revokeToken();
    QString currentToken() const;
    void setLibraries(const QList<Library> &libraries);
    // Raw answers by path (as the request names it), for members of the wrong kind etc.
    void setRawAnswer(const QString &path, const QByteArray &json);
    void setResume(const QByteArray &json);
    void setEpisodes(const QByteArray &json);
    // The episodes of one season (by the request's SeasonId), answered after `delayMs`.
    void setSeasonEpisodes(const QString &seasonId, const QByteArray &json, int delayMs = 0);
    // The file every title's static stream serves.
    void setStreamFile(const QString &path);
    // Delay before every listing answer, to overlap requests.
    void setDelayMs(int ms);
    // Playback reports are answered after `ms`; -1: taken and never answered.
    void setReportDelayMs(int ms);
    // The playback reports received so far, in arrival order: (path, body).
    QList<TestHttpServer::Request> reports() const;

    // Quick Connect as Jellyfin of `version` answers it ("10.8.13": requests are started by
    // GET only, later versions by POST only); off until called.
    void enableQuickConnect(const QString &version = QStringLiteral("10.10.3"));
    // Switched off by the administrator: every Quick Connect request but "Enabled" is refused (401).
    void disableQuickConnect();
    // The code of the latest request started; empty before any.
    QString quickConnectCode() const;
    int quickConnectStarts() const;
    // What a signed-in user does on another device: the code's request is approved.
    bool approveQuickConnect(const QString &code);
    // Every code so far expires: the server no longer knows their secrets.
    void expireQuickConnect();

    // n movies named "Film 0001"…, added in that order, years cycling from 1990.
    static QList<Title> films(int count, const QString &prefix = QStringLiteral("Film"));

private:
    TestHttpServer::Answer answer(const TestHttpServer::Request &request);
    TestHttpServer::Answer signIn(const TestHttpServer::Request &request);
    TestHttpServer::Answer items(const QString &query);
    bool identified(const TestHttpServer::Request &request) const;
    std::optional<TestHttpServer::Answer> quickConnect(const TestHttpServer::Request &request);
    TestHttpServer::Answer accountAnswer() const; // called with m_mutex held

    Mode m_mode;
    int m_reportDelayMs = 0;
    mutable QMutex m_mutex;
    QString m_userName = QStringLiteral("viewer");
    QString m_password = QStringLiteral("pa ss:wörd");
    QList<Library> m_libraries;
    QHash<QString, QByteArray> m_raw;
    QByteArray m_resume;
    QByteArray m_episodes;
    QHash<QString, QPair<QByteArray, int>> m_seasonEpisodes;
    QByteArray m_picture;
    int m_delayMs = 0;
    QByteArray m_token = token;
    QString m_streamFile;
    struct CodeRequest
    {
        QString code;
        bool approved = false;
    };
    QString m_quickConnectVersion; // empty: a server of no Quick Connect
    bool m_quickConnectOn = false;
    QHash<QString, CodeRequest> m_codeRequests; // by secret
    QString m_lastCode;
    int m_codeStarts = 0;
    // Last, so it stops answering before the state its answers read is gone.
    TestHttpServer m_server;
};
