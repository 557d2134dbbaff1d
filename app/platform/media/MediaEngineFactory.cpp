#include "platform/media/MediaEngineFactory.h"

#include "platform/media/LibraryChain.h"
#include "platform/media/MediaEngine.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>

#include <dlfcn.h>

#include <utility>

Q_LOGGING_CATEGORY(lcEngineFactory, "tandrel.engine")

namespace {

MediaEngineFactory::Create &slot()
{
    static MediaEngineFactory::Create create;
    return create;
}

// The engine library sits beside libApp, in the build tree and once installed.
QString engineLibraryPath()
{
    // dladdr names the binary that contains create(), which gives the directory to look in. If
    // that fails, the bare library name is left to QLibrary's own search.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&MediaEngineFactory::create), &info) == 0 || !info.dli_fname)
        return QStringLiteral(TANDREL_MPV_LIBRARY);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/') +
           QStringLiteral(TANDREL_MPV_LIBRARY);
}

using CreateEngine = MediaEngine *(*)(QObject *);

CreateEngine loadEngineLibrary()
{
    static CreateEngine create = [] {
        // Its chain first, a library at a time: threads started meanwhile are not held up.
        LibraryChain::loadDependencies(engineLibraryPath());
        QLibrary library(engineLibraryPath());
        auto fn = reinterpret_cast<CreateEngine>(library.resolve("tandrel_create_media_engine"));
        if (!fn)
            qCWarning(lcEngineFactory) << "cannot load the media engine:" << library.errorString();
        return fn; // the library stays loaded for the rest of the run
    }();
    return create;
}

QAtomicInteger<bool> &started()
{
    static QAtomicInteger<bool> flag;
    return flag;
}

QAtomicInteger<bool> &loaded()
{
    static QAtomicInteger<bool> flag;
    return flag;
}

// Touched on the UI thread only.
struct Waiting
{
    QPointer<QObject> receiver;
    std::function<void()> then;
};

Waiting &waiting()
{
    static Waiting pending;
    return pending;
}

void runWaiting()
{
    // The slot is emptied before the call, so `then` may register a new waiting call without
    // losing it.
    Waiting pending = std::exchange(waiting(), {});
    if (pending.receiver && pending.then)
        pending.then();
}

QList<std::function<void(MediaEngine *)>> &observers()
{
    static QList<std::function<void(MediaEngine *)>> list;
    return list;
}

} // namespace

MediaEngine *MediaEngineFactory::create(QObject *parent)
{
    MediaEngine *engine = nullptr;
    if (slot())
        engine = slot()(parent);
    else if (CreateEngine create = loadEngineLibrary())
        engine = create(parent);
    if (engine) {
        for (const auto &observer : observers())
            observer(engine);
    }
    return engine;
}

void MediaEngineFactory::observe(std::function<void(MediaEngine *)> observer)
{
    observers().append(std::move(observer));
}

void MediaEngineFactory::preload()
{
    if (slot() || loaded().loadAcquire())
        return;
    if (started().testAndSetOrdered(false, true))
        QThreadPool::globalInstance()->start([] {
            QElapsedTimer clock;
            clock.start();
            qCDebug(lcEngineFactory) << "loading the engine library";
            loadEngineLibrary();
            qCDebug(lcEngineFactory) << "engine library loaded in" << clock.elapsed() << "ms";
            loaded().storeRelease(true);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &runWaiting, Qt::QueuedConnection);
        });
}

void MediaEngineFactory::whenLoaded(QObject *receiver, std::function<void()> then)
{
    if (slot() || loaded().loadAcquire()) {
        if (then) {
            // The load may have just ended with its waiting call still queued: this newer
            // call replaces it, or both would open a player.
            waiting() = {};
            then();
        }
        return;
    }
    // Nothing to run: a request to start loading, which must not displace a player waiting.
    if (then)
        waiting() = {receiver, std::move(then)};
    preload();
}

void MediaEngineFactory::install(Create create)
{
    slot() = std::move(create);
}
