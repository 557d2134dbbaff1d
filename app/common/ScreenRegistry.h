#pragma once
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <functional>

class Screen;

// Routes name their target screen by class name; each section registers how to build its
// screens. A route to a screen nobody registered yet is reported to the user instead.
struct Route
{
    QString target;
    QVariantMap args;
    bool isValid() const { return !target.isEmpty(); }
    bool operator==(const Route &) const = default;
};

class ScreenRegistry
{
public:
    using Factory = std::function<Screen *(const QVariantMap &args)>;
    static void registerScreen(const QString &name, Factory factory);
    static void unregisterAll(); // tests
    static Screen *create(const Route &route); // null when unknown
    static bool has(const QString &name);
};
