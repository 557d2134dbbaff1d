// The preference store with 4 MB of other values: one small write, and opening it.
#include "BenchStats.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.sqlite");
    {
        Preferences prefs(PreferenceStore::open(path));
        // Four protected megabyte values, like large channel lists and their source text.
        const QString chunk = QString(768 * 1024, QLatin1Char('x'));
        for (const QString &name : {PrefKeys::cachedChannelLists, PrefKeys::cachedContent, PrefKeys::cachedNewChannelLists,
                                    PrefKeys::cachedNewContent})
            prefs.setProtected(name, chunk);
        prefs.store()->flush();
    }

    QList<double> writes;
    {
        Preferences prefs(PreferenceStore::open(path));
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            prefs.setInt(PrefKeys::cachedPlayingChannelIndex, i);
            prefs.store()->flush(); // what the end of the event-loop turn does
            writes << t.nsecsElapsed() / 1e6;
        }
    }
    printFigure("store write one integer with 4 MB stored", writes, "ms");

    QList<double> opens;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        auto store = PreferenceStore::open(path);
        opens << t.nsecsElapsed() / 1e6;
        if (!store || !store->getString(Preferences::keyOf(PrefKeys::cachedContent)))
            return 1;
    }
    printFigure("store open holding 4 MB", opens, "ms");
    return 0;
}
