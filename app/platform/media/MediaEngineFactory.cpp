#include "platform/media/MediaEngineFactory.h"

#include "platform/media/MediaEngine.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QThreadPool>

#include <dlfcn.h>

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
        QLibrary library(engineLibraryPath());
        auto fn = reinterpret_cast<CreateEngine>(library.resolve("tandrel_create_media_engine"));
        if (!fn)
            qCWarning(lcEngineFactory) << "cannot load the media engine:" << library.errorString();
        return fn; // the library stays loaded for the rest of the run
    }();
    return create;
}

} // namespace

MediaEngine *MediaEngineFactory::create(QObject *parent)
{
    if (slot())
        return slot()(parent);
    if (CreateEngine create = loadEngineLibrary())
        return create(parent);
    return nullptr;
}

void MediaEngineFactory::preload()
{
    if (!slot())
        QThreadPool::globalInstance()->start([] { loadEngineLibrary(); });
}

void MediaEngineFactory::install(Create create)
{
    slot() = std::move(create);
}
