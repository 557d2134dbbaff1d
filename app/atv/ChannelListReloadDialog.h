#pragma once
#include "common/Screen.h"
#include <QtQml/qqmlregistration.h>

// Asks whether to reload the channel list whose source text has changed.
class ChannelListReloadDialog : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    explicit ChannelListReloadDialog(const ScreenContext &context, QObject *parent = nullptr);
    Q_INVOKABLE void yes();
    Q_INVOKABLE void no();

private:
};
