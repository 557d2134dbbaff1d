#pragma once
#include "common/ScreenContext.h"

#include <QObject>

// What the home screen asks of the vendor service once it is drawn: a user record for this
// device (once per device description), and at most once a day whether a newer version
// exists, which may show the update dialog. Nothing here ever delays the home screen.
class AppUpdates : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 checkEverySeconds = 86400;

    AppUpdates(const ScreenContext &context, QObject *parent = nullptr);

    void start(); // _userRegister, then _checkUpdate
    void _userRegister(const QString &deviceInfo);
    void _checkUpdate();

Q_SIGNALS:
    void registered(); // a user record was stored (tests)

private:
    void _checkWindowsMacosUpdate();

    ScreenContext m_context;
};
