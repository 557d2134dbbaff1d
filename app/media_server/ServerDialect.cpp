#include "media_server/ServerDialect.h"

#include <QHash>
#include <QMutex>

namespace {

const QString kPrefix = QStringLiteral("/emby/");

QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, ServerDialect::Kind> &known()
{
    static QHash<QString, ServerDialect::Kind> kinds;
    return kinds;
}

} // namespace

namespace ServerDialect {

Kind of(const QString &networkAddress)
{
    QMutexLocker locker(&lock());
    return known().value(networkAddress, Prefixed);
}

void remember(const QString &networkAddress, Kind kind)
{
    QMutexLocker locker(&lock());
    known().insert(networkAddress, kind);
}

void forgetAll()
{
    QMutexLocker locker(&lock());
    known().clear();
}

QString path(const QString &prefixedPath, Kind kind)
{
    if (kind == Prefixed || !prefixedPath.startsWith(kPrefix))
        return prefixedPath;
    return prefixedPath.mid(kPrefix.size() - 1);
}

QByteArray currentAuthorization(const QString &embyAuthorization, const QString &token)
{
    QString value = embyAuthorization;
    const QString scheme = QStringLiteral("Emby ");
    if (value.startsWith(scheme))
        value = value.mid(scheme.size());
    value = QStringLiteral("MediaBrowser ") + value;
    if (!token.isEmpty())
        value += QStringLiteral(", Token=\"%1\"").arg(token);
    return value.toUtf8();
}

} // namespace ServerDialect
