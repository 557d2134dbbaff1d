/*
 * Classifies paths purely by extension, without touching the file. Each test reduces the path to
 * its name, then to a lower-case extension, and looks that up in a fixed set built on first use.
 */
#include "files/FileKinds.h"

#include <QSet>

namespace FileKinds {

namespace {

using Extensions = QSet<QString>;

const Extensions &videos()
{
    static const Extensions set{"mp4", "mkv", "mov", "avi", "rm", "rmvb", "wmv", "asf", "flv", "f4v",
                                "webm", "m4v", "mpg", "mpeg", "mpe", "ts", "div"};
    return set;
}

const Extensions &audio()
{
    static const Extensions set{"mp3", "wav", "flac", "m4a", "aac", "ogg", "ape", "wma"};
    return set;
}

const Extensions &pictures()
{
    static const Extensions set{"jpg", "jpeg", "png", "webp", "gif", "tiff", "bmp", "heif", "svg", "heic"};
    return set;
}

const Extensions &localSubtitles()
{
    // No "ssa": the players take only these from a local folder.
    static const Extensions set{"ass", "sub", "srt", "vtt"};
    return set;
}

const Extensions &networkSubtitles()
{
    // Differs from the local list in both directions: "ssa" is taken here and "sub" is not.
    static const Extensions set{"ass", "ssa", "srt", "vtt"};
    return set;
}

bool in(const Extensions &set, const QString &path)
{
    const QString extension = extensionOf(path);
    return !extension.isEmpty() && set.contains(extension);
}

} // namespace

QString nameOf(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text. A path ending in a
    // slash gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString extensionOf(const QString &path)
{
    // The folders are cut off first, so the dot in "v1.2/readme" does not count. "a.tar.gz" gives
    // "gz", ".mkv" gives "mkv", and a name ending in a dot gives an empty extension.
    const QString name = nameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool isVideo(const QString &path)
{
    return in(videos(), path);
}

bool isAudio(const QString &path)
{
    return in(audio(), path);
}

bool isPicture(const QString &path)
{
    return in(pictures(), path);
}

bool isLocalSubtitle(const QString &path)
{
    return in(localSubtitles(), path);
}

bool isNetworkSubtitle(const QString &path)
{
    return in(networkSubtitles(), path);
}

bool isPackage(const QString &path)
{
    return extensionOf(path) == QLatin1String("apk");
}

Kind kindOf(const QString &path)
{
    // The sets share no entry, so the order would matter only if an extension were added to two of
    // them. Subtitles fall through to None.
    if (isPackage(path))
        return Kind::Package;
    if (isPicture(path))
        return Kind::Picture;
    if (isVideo(path))
        return Kind::Video;
    if (isAudio(path))
        return Kind::Audio;
    return Kind::None;
}

bool listedIn(const QString &type, const QString &path)
{
    // The comparison is case-sensitive: "movie" is not "Movie" and would list every file.
    if (type == QLatin1String("Movie"))
        return isVideo(path);
    if (type == QLatin1String("Music"))
        return isAudio(path);
    return true;
}

} // namespace FileKinds
