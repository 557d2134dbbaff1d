#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class Screen;
struct ScreenContext;

// A screen to open: its class name and its arguments, a value of the argument type that
// screen registered (none for screens without arguments).
struct Route
{
    QString target;
    QVariant args;
    bool isValid() const { return !target.isEmpty(); }
    bool operator==(const Route &) const = default;
};

// Each section registers how to build its screens. A route whose arguments are not of the
// registered type builds nothing, like a route nobody registered.
class ScreenRegistry
{
public:
    using Factory = std::function<Screen *(const ScreenContext &context, const QVariant &args)>;

    static void registerScreen(const QString &name, std::function<Screen *(const ScreenContext &)> build)
    {
        registerFactory(name, [build = std::move(build)](const ScreenContext &c, const QVariant &args) {
            return args.isValid() ? nullptr : build(c);
        });
    }
    template <typename Args>
    static void registerScreen(const QString &name, std::function<Screen *(const ScreenContext &, const Args &)> build)
    {
        registerFactory(name, [build = std::move(build)](const ScreenContext &c, const QVariant &args) -> Screen * {
            if (args.metaType() != QMetaType::fromType<Args>())
                return nullptr;
            return build(c, args.value<Args>());
        });
    }
    static void registerFactory(const QString &name, Factory factory);
    static void unregisterAll(); // tests
    static Screen *create(const ScreenContext &context, const Route &route); // null when unknown
    static bool has(const QString &name);
    // Screens that play through the media engine: they are built once it is loaded.
    static void markPlaysMedia(const QString &name);
    static bool playsMedia(const QString &name);
    static QStringList names(); // every registered screen, sorted
};
