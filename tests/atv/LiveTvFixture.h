/*
 * Builds what a live player test needs around one temporary folder: preferences in a store file, a
 * local server that answers with clips or 404, and a screen context whose engine factory gives the
 * double or the real engine. A test fills the store through store() or the preferences, sets the
 * engine fields and only then opens the player on context. Addresses come from url(), so what was
 * stored can be compared with what the engine or the server was asked for.
 */
#pragma once
#include "FakeMediaEngine.h"
#include "MediaClips.h"
#include "TestContext.h"
#include "TestHttpServer.h"

#include "atv/ChannelListStore.h"
#include "common/Navigator.h"
#include "platform/store/PreferenceStore.h"
#include "models/ChannelList.h"
#include "platform/media/mpv/MpvMediaEngine.h"
#include "tool/PrefKeys.h"

#include <QTemporaryDir>
#include <QTest>

// A real store, an engine double (or, where a test asks, the real headless engine) and a
// stream server on 127.0.0.1 for the live player and its menu.
struct LiveTvFixture
{
    // First member, so destroyed last: the folder outlives the preferences whose store file lies
    // in it.
    QTemporaryDir dir;
    TestHttpServer server;
    Navigator navigator;
    bool realEngine = false;
    QPointer<FakeMediaEngine> fake; // the double made last
    QStringList failing;            // paths the double fails to open
    int openDelayMs = 0;            // the double's, from its first open
    Preferences prefs;
    ScreenContext context;

    LiveTvFixture()
    {
        prefs = Preferences(PreferenceStore::open(dir.filePath("p.sqlite")));
        // Reads the fields when an engine is asked for, not when the fixture is built, so
        // realEngine, failing and openDelayMs must be set before the player opens; a later change
        // reaches only the next double. It captures this, so the fixture must stay where it was
        // built.
        context = testContext(prefs, &navigator, [this](QObject *parent) -> MediaEngine * {
            if (realEngine)
                return new MpvMediaEngine(MpvMediaEngine::Options{MpvOutput::Headless, {}}, parent);
            fake = new FakeMediaEngine(parent);
            fake->openDelayMs = openDelayMs;
            for (const QString &path : std::as_const(failing))
                fake->failing.append(url(path));
            return fake;
        });
        const QString clip = MediaClips::testPattern(4);
        for (const char *path : {"/a.ts", "/b.ts", "/c.ts", "/d.ts", "/e.ts"}) {
            TestHttpServer::Answer file;
            file.filePath = clip;
            server.setAnswer(QString::fromLatin1(path), file);
        }
        TestHttpServer::Answer missing;
        missing.status = 404;
        for (const char *path : {"/missing1", "/missing2", "/missing3"})
            server.setAnswer(QString::fromLatin1(path), missing);
    }
    ~LiveTvFixture()
    {
    }

    QString url(const QString &path) const { return server.url(path).toString(); }

    // groups: {{"News", {{"One", {"/a.ts"}}, …}}, …}
    using Layout = QList<QPair<QString, QList<QPair<QString, QStringList>>>>;
    // Each channel repeats its group's name, and each path becomes a full address on the server.
    QList<ChannelList> groups(const Layout &layout) const
    {
        QList<ChannelList> out;
        for (const auto &[groupName, channels] : layout) {
            ChannelList group{groupName, {}};
            for (const auto &[name, paths] : channels) {
                QStringList urls;
                for (const QString &p : paths)
                    urls << url(p);
                group.channels.append(Channel{name, groupName, urls});
            }
            out.append(group);
        }
        return out;
    }
    void store(const Layout &layout) { ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists, groups(layout)); }

    int requestsFor(const QString &path) const { return server.requestCount(path); }
};
