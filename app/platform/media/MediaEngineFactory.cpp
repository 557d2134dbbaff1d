#include "platform/media/MediaEngineFactory.h"

#include "platform/media/MpvMediaEngine.h"

namespace {
MediaEngineFactory::Create &slot()
{
    static MediaEngineFactory::Create create;
    return create;
}
} // namespace

MediaEngine *MediaEngineFactory::create(QObject *parent)
{
    if (slot())
        return slot()(parent);
    return new MpvMediaEngine(parent);
}

void MediaEngineFactory::install(Create create)
{
    slot() = std::move(create);
}
