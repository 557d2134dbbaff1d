// The entry point of the libmpv engine library, which the application loads only when
// the first player opens, so that start-up never pays for libmpv and its codecs.
#include "platform/media/mpv/MpvMediaEngine.h"

// MpvVideoItem registers itself with the library's QML module (Tandrel.Video) when loaded.
extern "C" Q_DECL_EXPORT MediaEngine *tandrel_create_media_engine(QObject *parent)
{
    return new MpvMediaEngine(parent);
}
