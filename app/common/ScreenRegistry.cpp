/*
 * Maps screen names to the factories that build them, and separately remembers which names need
 * the media engine. Factories must be registered before a route to them is created.
 */
#include "common/ScreenRegistry.h"

#include <QLoggingCategory>
#include <QSet>

Q_DECLARE_LOGGING_CATEGORY(lcNav)

namespace {
// Built on first use, so registering works even during static initialisation in another source
// file.
QHash<QString, ScreenRegistry::Factory> &factories()
{
    static QHash<QString, ScreenRegistry::Factory> map;
    return map;
}

QSet<QString> &mediaScreens()
{
    static QSet<QString> names;
    return names;
}
} // namespace

void ScreenRegistry::registerFactory(const QString &name, Factory factory)
{
    // Registering a name again replaces its earlier factory.
    factories().insert(name, std::move(factory));
}

void ScreenRegistry::unregisterAll()
{
    factories().clear();
    mediaScreens().clear();
}

Screen *ScreenRegistry::create(const ScreenContext &context, const Route &route)
{
    const auto it = factories().constFind(route.target);
    if (it == factories().cend())
        return nullptr;
    Screen *screen = (*it)(context, route.args);
    // The name is known but its factory refused, typically over the argument type, so the log
    // names the type that came. An unknown name returns null above without a log line.
    if (!screen)
        qCWarning(lcNav) << "route to" << route.target << "with arguments of type" << route.args.metaType().name();
    return screen;
}

void ScreenRegistry::markPlaysMedia(const QString &name)
{
    mediaScreens().insert(name);
}

bool ScreenRegistry::playsMedia(const QString &name)
{
    return mediaScreens().contains(name);
}

bool ScreenRegistry::has(const QString &name)
{
    return factories().contains(name);
}

QStringList ScreenRegistry::names()
{
    QStringList all = factories().keys();
    all.sort();
    return all;
}
