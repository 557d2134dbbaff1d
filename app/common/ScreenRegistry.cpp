#include "common/ScreenRegistry.h"

namespace {
QHash<QString, ScreenRegistry::Factory> &factories()
{
    static QHash<QString, ScreenRegistry::Factory> map;
    return map;
}
} // namespace

void ScreenRegistry::registerScreen(const QString &name, Factory factory)
{
    factories().insert(name, std::move(factory));
}

void ScreenRegistry::unregisterAll()
{
    factories().clear();
}

Screen *ScreenRegistry::create(const Route &route)
{
    const auto it = factories().constFind(route.target);
    return it == factories().cend() ? nullptr : (*it)(route.args);
}

bool ScreenRegistry::has(const QString &name)
{
    return factories().contains(name);
}
