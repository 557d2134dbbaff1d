#pragma once
#include "common/Screen.h"
#include <QtQml/qqmlregistration.h>

// Privacy page, About, the window panel (full screen, always on top, minimise, quit), and
// HDMI-CEC: the TV's remote and power, and whether quitting puts the TV in standby.
class SettingsPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(bool cecEnabled READ cecEnabled NOTIFY cecChanged)
    Q_PROPERTY(bool cecStandbyOnQuit READ cecStandbyOnQuit NOTIFY cecChanged)
public:
    explicit SettingsPage(const ScreenContext &context, QObject *parent = nullptr);
    bool cecEnabled() const;
    bool cecStandbyOnQuit() const;
    Q_INVOKABLE void toggleCec();
    Q_INVOKABLE void toggleCecStandbyOnQuit();
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void openWindowPanel();
    static QString privacyUrl(bool chinese);

Q_SIGNALS:
    void cecChanged();

private:
    void storeCec(const QString &key, bool on);
};
