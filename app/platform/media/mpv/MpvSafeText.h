#pragma once
#include "platform/media/MediaEngine.h"

#include <QString>
#include <QStringList>

// Text crossing between the players and mpv: headers that cannot smuggle in lines of their
// own, and addresses fit for the log.
namespace MpvSafeText {

// What mpv is given for a media's headers: its User-Agent, sent once in place of mpv's own
// ("libmpv" when the media brings none), and every other header as one "Name: value" field.
struct HeaderFields
{
    QString userAgent;
    QStringList fields;
};
HeaderFields headerFields(const MediaHeaders &headers);

// The text with every address's query and user info cut: stream addresses may carry access
// tokens.
QString redacted(QString text);

} // namespace MpvSafeText
