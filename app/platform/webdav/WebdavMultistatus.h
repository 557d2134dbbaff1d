#pragma once
#include "platform/webdav/WebdavEntry.h"

#include <QByteArray>

// Reads a PROPFIND Depth 1 answer (207 Multi-Status). The listed folder is known by its
// path, wherever the server puts it among the responses; only properties of a propstat
// with status 200 count.
namespace WebdavMultistatus {

// folderServerPath: the listed folder's path on the server (the address's own path
// included), decoded. folderPath: the same folder relative to the address, which the
// entries' paths start with.
WebdavListing parse(const QByteArray &body, const QString &folderServerPath, const QString &folderPath);

} // namespace WebdavMultistatus
