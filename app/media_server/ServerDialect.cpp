/*
 * Chooses between the "/emby" form of a server's paths and the form without it. The answer comes
 * from a table shared by the whole process, then from the source's record, then from the default,
 * and path() applies it to a path written with the prefix. remember() changes only the table and
 * store() only the saved sources, so a lasting change needs both. One mutex guards the table.
 */
#include "media_server/ServerDialect.h"

#include "common/SourceDirectory.h"
#include "common/SourceRoutes.h"
#include "models/NetworkFolder.h"
#include "tool/Preferences.h"

#include <QHash>
#include <QMutex>

namespace {

// The closing slash makes the match end at a whole segment: "/embyfoo" does not count as prefixed.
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

// The protocol is compared too, so a source of another kind at the same address is left alone. A
// record without an address matches no server.
bool isServerOf(const NetworkFolder &folder, const QString &networkAddress)
{
    return folder.networkAddress == networkAddress
        && (folder.protocol == QLatin1String("Emby") || folder.protocol == QLatin1String("Jellyfin"));
}

} // namespace

namespace ServerDialect {

Kind of(const QString &networkAddress)
{
    QMutexLocker locker(&lock());
    return known().value(networkAddress, Prefixed);
}

Kind of(const NetworkFolder &folder)
{
    const QString address = folder.networkAddress.value_or(QString());
    {
        QMutexLocker locker(&lock());
        const auto found = known().constFind(address);
        // What the server showed in this run wins over the record, which may date from before the
        // server changed.
        if (found != known().cend())
            return *found;
    }
    return fromName(folder.dialect).value_or(Prefixed);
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

QString name(Kind kind)
{
    return kind == Current ? QStringLiteral("current") : QStringLiteral("prefixed");
}

// No name at all, as in a record that never stored one, gives none too, and of() then takes
// Prefixed.
std::optional<Kind> fromName(const std::optional<QString> &name)
{
    if (name == QLatin1String("current"))
        return Current;
    if (name == QLatin1String("prefixed"))
        return Prefixed;
    return std::nullopt;
}

void store(Preferences &prefs, const QString &networkAddress, Kind kind)
{
    if (!prefs.isOpen())
        return;
    SourceDirectory sources(prefs, nullptr);
    for (SourceDirectory::List which : {SourceDirectory::List::Movies, SourceDirectory::List::Music}) {
        std::optional<QList<NetworkFolder>> list = sources.list(which);
        if (!list)
            continue;
        // The list is written back only when a record really differs, so storing a known kind
        // again writes nothing.
        bool changed = false;
        for (NetworkFolder &folder : *list) {
            if (isServerOf(folder, networkAddress) && folder.dialect != name(kind)) {
                folder.dialect = name(kind);
                changed = true;
            }
        }
        if (changed)
            sources.setList(which, *list);
    }
    // The chosen source is held apart from the lists, so changing its list entry does not reach
    // it.
    for (MediaSection section : {MediaSection::Movies, MediaSection::Music}) {
        std::optional<NetworkFolder> chosen = sources.chosen(section);
        if (chosen && isServerOf(*chosen, networkAddress) && chosen->dialect != name(kind)) {
            chosen->dialect = name(kind);
            sources.choose(section, *chosen);
        }
    }
}

bool isPrefixed(const QString &path)
{
    return path.startsWith(kPrefix);
}

QString path(const QString &prefixedPath, Kind kind)
{
    if (kind == Prefixed || !prefixedPath.startsWith(kPrefix))
        return prefixedPath;
    // The prefix is six characters and five are cut, which keeps its last slash as the new first
    // one: "/emby/Users/1" becomes "/Users/1".
    return prefixedPath.mid(kPrefix.size() - 1);
}

// Swaps the scheme word and adds the token at the end: "Emby UserId=1, Client=x" with token "t"
// becomes "MediaBrowser UserId=1, Client=x, Token="t"". An identity without the "Emby " start is
// kept whole behind the new word.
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

HttpHeaders identityHeaders(const QString &embyAuthorization, const QString &token)
{
    HttpHeaders headers{{"X-Emby-Authorization", embyAuthorization.toUtf8()}};
    if (!token.isEmpty())
        headers.append({"X-Emby-Token", token.toUtf8()});
    headers.append({"Authorization", currentAuthorization(embyAuthorization, token)});
    return headers;
}

} // namespace ServerDialect
