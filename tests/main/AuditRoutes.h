#pragma once
#include "MediaServerFixture.h"
#include "TestHttpServer.h"
#include "WebdavTestServer.h"

#include "common/ScreenRegistry.h"
#include "tool/Preferences.h"

#include <QTemporaryDir>

#include <memory>

// A route to every screen the program registers, with data large enough to scroll: a series
// of 12 seasons and 80 episodes, libraries of 40 titles, folders of 200 entries (on disk and
// on a WebDAV server), 30-channel groups with long names, sources of every kind stored.
class AuditRoutes
{
public:
    AuditRoutes();
    ~AuditRoutes();

    // Stores the lists the screens read (sources, channel groups); once the store is open.
    void store(Preferences &prefs);
    // Invalid when no route is known for the screen. "SeriesDetailPage:few1" and
    // "SeriesDetailPage:few2" open series of one and two seasons.
    Route routeTo(const QString &screen) const;
    QString problem() const { return m_problem; } // a fixture that did not come up

private:
    void writeFolder();
    void serveTitles();

    QTemporaryDir m_dir;
    MediaServerFixture m_server;
    TestHttpServer m_files;
    std::unique_ptr<WebdavTestServer> m_webdav;
    QString m_folder;   // 200 entries
    QString m_video;    // a clip in it
    QString m_audio;
    QStringList m_pictures;
    QString m_problem;
};
