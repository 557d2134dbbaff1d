#pragma once
#include "common/ScreenRegistry.h"
#include "common/Screen.h"

#include <QStringList>

// Stands in for a screen built elsewhere (players, dialogs, other sections' screens): keeps
// the route arguments it was opened with, under the screen's name.
class RecordedScreen : public Screen
{
public:
    RecordedScreen(const ScreenContext &context, const QString &name, QVariant args)
        : Screen(context, QStringLiteral("none.qml")), args(std::move(args))
    {
        setObjectName(name);
    }
    QVariant args;

    // Routes to these names open stand-ins from now on.
    static void standIn(const QStringList &names)
    {
        for (const QString &name : names)
            ScreenRegistry::registerFactory(name, [name](const ScreenContext &c, const QVariant &args) {
                return new RecordedScreen(c, name, args);
            });
    }
};
