#pragma once
#include <QString>
#include <QStringList>

// Media for player tests and benchmarks, made with ffmpeg on first use and kept in one
// temporary directory for the rest of the process.
class MediaClips
{
public:
    // 320×240 test pattern at 25 fps with one GOP per second and a sine tone whose track is
    // marked "eng", as MPEG-TS.
    static QString testPattern(int seconds);
    // 320×240: the top half red, the bottom half blue, with sound, as MPEG-TS.
    static QString redOverBlue(int seconds);
    // Any clip: name is the cache key, arguments are ffmpeg's inputs and encoding options
    // (the output file is appended). Empty when ffmpeg failed (the reason is logged).
    static QString make(const QString &name, const QStringList &arguments);
    // H.264 when this ffmpeg has an encoder for it, else MPEG-2; one keyframe every gop frames.
    static QStringList videoCodec(int gop);
    // A SubRip file with two cues, in the same directory.
    static QString subRipFile();
    static QByteArray subRipText(const QString &firstLine);

private:
    static QString directory();
};
