#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// One child of a WebDAV folder. path is relative to the server's address, decoded, and
// ends with "/" for a folder.
struct WebdavEntry
{
    QString path;
    QString name;
    bool isDir = false;
    qint64 size = 0;
    QDateTime modified; // invalid when the server gave none
    bool operator==(const WebdavEntry &) const = default;
};

// A folder's children in the server's order. failed: the folder could not be read (or
// only in part: entries then holds what was read before the fault). refused: the server
// turned the user name or password away (401 or 403), which only the account can mend.
struct WebdavListing
{
    QList<WebdavEntry> entries;
    bool failed = false;
    QString error;
    bool refused = false;
};
