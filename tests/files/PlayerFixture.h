/*
 * Gives player tests a headless mpv engine, a clock moved by hand, a local file server and a
 * navigator that starts with one plain screen. The constructor ties them together in one
 * ScreenContext, and open() builds a player from that context and pushes it. The engine is made by
 * the context's factory, so the pointer kept here is null until the factory runs.
 */
#pragma once
#include "ManualClock.h"
#include "MediaClips.h"
#include "TestContext.h"
#include "TestHttpServer.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "platform/media/mpv/MpvMediaEngine.h"
#include "platform/store/PreferenceStore.h"

#include <QTemporaryDir>

// The real headless engine, a clock the test moves, a file server on 127.0.0.1 and a stack
// with a stand-in below the player, so closing the player leaves something on it.
struct PlayerFixture
{
    QTemporaryDir dir;
    TestHttpServer server;
    Navigator navigator;
    ManualClock clock;
    Preferences prefs;
    ScreenContext context;
    // Clears itself when the engine is destroyed; a second call of the factory replaces it.
    QPointer<MediaEngine> engine; // the player's

    PlayerFixture()
    {
        prefs = Preferences(PreferenceStore::open(dir.filePath("p.sqlite")));
        // The factory captures this, so the fixture must stay in place and outlive the screens
        // that use it.
        context = testContext(prefs, &navigator, [this](QObject *parent) -> MediaEngine * {
            engine = new MpvMediaEngine(MpvMediaEngine::Options{MpvOutput::Headless, {}}, parent);
            return engine;
        });
        context.clock = &clock;
        navigator.push(new Screen(context, QStringLiteral("none.qml")));
    }

    static ItemPtr item(const QString &name, const QString &location, const QList<JSubtitle> &subtitles = {})
    {
        auto item = std::make_shared<Item>();
        item->name = name;
        item->playUrl = location;
        item->subtitles = subtitles;
        return item;
    }

    template <typename Player>
    Player *open(const ItemList &medias, int startIndex, const QString &credential = {})
    {
        auto *player = new Player(context, PlayerArgs{medias, startIndex, credential});
        navigator.push(player);
        return player;
    }

    bool onStack(const Screen *screen) const
    {
        for (int i = 0; i < navigator.depth(); ++i) {
            if (navigator.at(i) == screen)
                return true;
        }
        return false;
    }
};
