#pragma once
#include "common/Screen.h"
#include <QtQml/qqmlregistration.h>

// Privacy page, About, and the window panel (full screen, always on top, minimise, quit).
class SettingsPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    explicit SettingsPage(const ScreenContext &context, QObject *parent = nullptr);
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void openWindowPanel();
    static QString privacyUrl(bool chinese);
};
