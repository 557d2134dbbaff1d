#pragma once
#include "platform/media/MediaEngine.h"

#include <QString>
#include <QStringList>

// Text crossing between the players and mpv: headers that cannot smuggle in lines of their
// own.
namespace MpvSafeText {

// What mpv is given for a media's headers: its User-Agent, sent once in place of mpv's own
// ("libmpv" when the media brings none), and every other header as one "Name: value" field.
struct HeaderFields
{
    QString userAgent;
    QStringList fields;
};
HeaderFields headerFields(const MediaHeaders &headers);

} // namespace MpvSafeText
