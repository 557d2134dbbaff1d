#pragma once
// Channels a probe of the screen can tell apart: a moving test picture with a red or a blue
// box filling its middle. A picture has arrived when the probe's point turns that colour.
#include "MediaClips.h"

#include <QColor>
#include <QPoint>

namespace ColourChannels {

constexpr int kClipSeconds = 60;
constexpr int kGopFrames = 50;             // 2 s at 25 fps
constexpr QPoint kProbe{960, 420};         // inside the box full screen at 1920×1080, clear of the spinner and the name box

enum class Colour { Red, Blue };

inline bool looksLike(QColor c, Colour colour)
{
    if (colour == Colour::Red)
        return c.red() > 150 && c.green() < 90 && c.blue() < 90;
    return c.blue() > 150 && c.red() < 90 && c.green() < 90;
}

// An MPEG-TS clip of kClipSeconds with the box in `colour` ("red" or "blue"); its path.
inline QString makeClip(const QString &colour)
{
    const QString seconds = QString::number(kClipSeconds);
    return MediaClips::make(QStringLiteral("window-zap-%1-%2s.ts").arg(colour, seconds),
                            QStringList{"-f", "lavfi", "-i",
                                        QStringLiteral("testsrc2=size=1280x720:rate=25:duration=%1").arg(seconds),
                                        "-f", "lavfi", "-i",
                                        QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
                                        "-vf",
                                        QStringLiteral("drawbox=x=iw/4:y=ih/4:w=iw/2:h=ih/2:color=%1:t=fill").arg(colour)}
                                + MediaClips::videoCodec(kGopFrames)
                                + QStringList{"-b:v", "2500k", "-c:a", "aac", "-b:a", "96k", "-f", "mpegts"});
}

} // namespace ColourChannels
