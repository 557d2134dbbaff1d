#pragma once
#include "common/Screen.h"
#include "media_server/ServerSignIn.h"

#include <QtQml/qqmlregistration.h>

class QuickConnect;

// The sign-in by code: shows the server's six-digit code large until a signed-in device
// approves it, then closes with the source record. A code that expires is replaced on screen.
// Leaving (Back, Cancel) stops the asking.
class QuickConnectPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString code READ code NOTIFY changed)
    // What is happening now, or why it stopped.
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString serverName READ serverName CONSTANT)
public:
    QuickConnectPage(const ScreenContext &context, ServerSignIn::Account account, QObject *parent = nullptr);

    QString code() const;
    QString status() const;
    bool failed() const;
    QString serverName() const { return m_account.name; }
    QuickConnect *quickConnect() const { return m_codes; }

    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();

protected:
    void opened() override;
    void closing() override;

private:
    ServerSignIn::Account m_account;
    QuickConnect *m_codes;
};
