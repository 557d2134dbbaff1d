#pragma once
#include <QByteArray>
#include <QString>

// Paths as the server writes them (percent-encoded or not) and as we send them.
namespace WebdavPaths {

// The path of an href, whether an absolute URL or a path, percent-decoded (hex digits of
// either case; a "%" not followed by two hex digits stays as it is) and read as UTF-8.
QString decodeHref(const QString &href);

// Every character a URL path cannot carry as it is, percent-encoded; "/" stays.
QString encodePath(const QString &path);

// "/a" + "b" -> "/a/b"; the result always starts with "/".
QString join(const QString &folder, const QString &name);

// Without trailing "/" (the root stays "/"), duplicate "/" folded: two spellings of one
// folder compare equal.
QString normalised(const QString &path);

// The last "/"-separated part, a trailing "/" aside.
QString lastPart(const QString &path);

} // namespace WebdavPaths
