/*
 * Declares the settings screen, which QML can call but not create.
 */
#pragma once
#include "common/Screen.h"
#include <QtQml/qqmlregistration.h>

// Privacy page and About.
class SettingsPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    explicit SettingsPage(const ScreenContext &context, QObject *parent = nullptr);
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void openAbout();
    // Depends on its argument alone, not on the current language.
    static QString privacyUrl(bool chinese);
};
