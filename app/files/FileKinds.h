#pragma once
#include <QString>

// What a file is to the folder browsers, by its extension: the text after the last "." of
// its name, compared with the lists without regard to letter case. A name without "." has
// no extension and is no kind at all.
namespace FileKinds {

enum class Kind { None, Package, Picture, Video, Audio };

QString extensionOf(const QString &path); // lower-cased; empty when there is none
QString nameOf(const QString &path);      // the last "/"-separated part

bool isVideo(const QString &path);
bool isAudio(const QString &path);
bool isPicture(const QString &path);
bool isLocalSubtitle(const QString &path);
bool isNetworkSubtitle(const QString &path); // WebDAV folders also take ".ssa"
bool isPackage(const QString &path);

// How a chosen file opens; installer packages are tested first, then pictures, videos, audio.
Kind kindOf(const QString &path);

// Whether a file belongs in a listing of a section: "Movie" lists videos, "Music" audio,
// any other type every file.
bool listedIn(const QString &type, const QString &path);

} // namespace FileKinds
