#pragma once
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// The arguments each screen opened by a route takes, one type per screen (screens built
// from a NetworkFolder take that record itself).

// Where a settings screen was opened from: "home" or "menu".
struct OriginArgs
{
    QString origin;
    bool operator==(const OriginArgs &) const = default;
};

// A WebDAV folder to browse: the client's address, credentials and extra headers, and the
// folder. sectionRoot: the browser is the first screen of its section.
struct WebdavBrowseArgs
{
    QString networkAddress;
    QString userName;
    QString password;
    QVariantMap headers;
    QString name;
    QString path;
    QString type;
    bool sectionRoot = false;
    bool operator==(const WebdavBrowseArgs &) const = default;
};

// A local folder to browse.
struct LocalBrowseArgs
{
    QString name;
    QString path;
    QString type;
    bool sectionRoot = false;
    bool operator==(const LocalBrowseArgs &) const = default;
};

Q_DECLARE_METATYPE(OriginArgs)
Q_DECLARE_METATYPE(WebdavBrowseArgs)
Q_DECLARE_METATYPE(LocalBrowseArgs)
