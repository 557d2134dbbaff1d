#pragma once
#include "common/Screen.h"
#include <QtQml/qqmlregistration.h>

// The menu of a channel-list source row: Rename or Delete. It closes first and hands the
// choice to its opener, which then acts on the row.
class ChannelListActionDialog : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    enum class Action { None, Rename, Delete };
    Q_ENUM(Action)

    explicit ChannelListActionDialog(const ScreenContext &context, QObject *parent = nullptr);

    Q_INVOKABLE void rename();
    Q_INVOKABLE void remove();

    // The action a closing result stands for (None for a dismissed menu).
    static Action actionOf(const QVariant &result);
};
