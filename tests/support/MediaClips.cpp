/*
 * Builds small clips and subtitles for tests by running ffmpeg and hands out their paths. The clip
 * functions put together an argument list from picture, sound and codec parts and pass it to
 * make(), which runs ffmpeg once per name and remembers the path. All files share one directory
 * that is removed when the process's static objects are destroyed.
 */
#include "MediaClips.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

namespace {
QStringList soundInput(int seconds)
{
    return {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)};
}
QStringList soundCodec()
{
    return {"-c:a", "aac", "-b:a", "64k", "-metadata:s:a:0", "language=eng"};
}
} // namespace

QString MediaClips::directory()
{
    static QTemporaryDir dir;
    return dir.path();
}

QStringList MediaClips::videoCodec(int gop)
{
    // Asked once per process. If ffmpeg cannot be run the output is empty, and the MPEG-2 branch
    // is taken.
    static const bool haveH264 = [] {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-encoders"});
        ffmpeg.waitForFinished(30000);
        return ffmpeg.readAllStandardOutput().contains(" libx264 ");
    }();
    const QString g = QString::number(gop);
    if (haveH264)
        return {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", g, "-keyint_min", g};
    return {"-c:v", "mpeg2video", "-q:v", "4", "-pix_fmt", "yuv420p", "-g", g};
}

QString MediaClips::make(const QString &name, const QStringList &arguments)
{
    static QHash<QString, QString> made;
    // Only the name is compared: the same name with other arguments returns the earlier clip, so
    // whatever varies, such as the duration, belongs in the name.
    if (const auto it = made.constFind(name); it != made.cend())
        return *it;
    const QString path = directory() + QLatin1Char('/') + name;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // The -y option lets a new attempt overwrite a partial file left by a failed one.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments + QStringList{path});
    const bool ok = ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit
                    && ffmpeg.exitCode() == 0 && QFile::exists(path);
    if (!ok) {
        qWarning() << "ffmpeg could not make" << name << ffmpeg.errorString() << ffmpeg.readAll();
        // A failure is not remembered, so the next call with this name runs ffmpeg again.
        return {};
    }
    made.insert(name, path);
    return path;
}

QString MediaClips::testPattern(int seconds)
{
    // The picture is the first input and the sound the second; both codec lists come after the
    // inputs because ffmpeg applies options to the file that follows them.
    return make(QStringLiteral("pattern-%1s.ts").arg(seconds),
                QStringList{"-f", "lavfi", "-i", QStringLiteral("testsrc=size=320x240:rate=25:duration=%1").arg(seconds)}
                    + soundInput(seconds) + videoCodec(25) + soundCodec() + QStringList{"-f", "mpegts"});
}

QString MediaClips::redOverBlue(int seconds)
{
    const QString picture = QStringLiteral("color=c=red:size=320x240:rate=25:duration=%1,"
                                           "drawbox=x=0:y=120:w=320:h=120:color=blue:t=fill")
                                .arg(seconds);
    return make(QStringLiteral("red-over-blue-%1s.ts").arg(seconds),
                QStringList{"-f", "lavfi", "-i", picture} + soundInput(seconds) + videoCodec(25) + soundCodec()
                    + QStringList{"-f", "mpegts"});
}

QByteArray MediaClips::subRipText(const QString &firstLine)
{
    return QStringLiteral("1\n00:00:00,000 --> 00:00:05,000\n%1\n\n2\n00:00:05,000 --> 00:00:09,000\nsecond, line\n\n")
        .arg(firstLine)
        .toUtf8();
}

QString MediaClips::subRipFile()
{
    const QString path = directory() + QStringLiteral("/cues.srt");
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(subRipText(QStringLiteral("from a file")));
    }
    return path;
}
