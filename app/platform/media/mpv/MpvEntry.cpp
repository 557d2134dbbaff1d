// The entry point of the libmpv engine library, which the application loads only when
// the first player opens, so that start-up never pays for libmpv and its codecs.
#include "platform/media/mpv/MpvMediaEngine.h"
#include "platform/media/mpv/MpvVideoItem.h"

#include <QQmlEngine>

extern "C" Q_DECL_EXPORT MediaEngine *tandrel_create_media_engine(QObject *parent)
{
    static const bool registered = [] {
        qmlRegisterType<MpvVideoItem>("Tandrel.Video", 1, 0, "MpvVideoItem");
        return true;
    }();
    Q_UNUSED(registered)
    return new MpvMediaEngine(parent);
}
