#pragma once
#include "common/Screen.h"
#include "tool/OverlayHold.h"

#include <QtQml/qqmlregistration.h>

class WebdavClient;

// A new WebDAV server: name, address (with the scheme chosen beside it), user name and
// password. Save tests the connection and closes with the server entry (a NetworkFolder).
class WebdavAddPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString name MEMBER m_name NOTIFY formChanged)
    Q_PROPERTY(QString address MEMBER m_address NOTIFY formChanged)
    Q_PROPERTY(QString userName MEMBER m_userName NOTIFY formChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY formChanged)
    Q_PROPERTY(QString scheme READ scheme NOTIFY formChanged)
public:
    // The server's address and the folder below it, as the typed address gives them.
    struct Address
    {
        QString url;
        QString path;
        bool operator==(const Address &) const = default;
    };
    static Address formAddress(const QString &scheme, const QString &typed);

    explicit WebdavAddPage(const ScreenContext &context, QObject *parent = nullptr);

    QString scheme() const { return m_scheme; }
    void setScheme(const QString &scheme);

    Q_INVOKABLE void chooseScheme(); // the drop-down: "http" or "https"
    Q_INVOKABLE void save();

Q_SIGNALS:
    void formChanged();

protected:
    void closing() override;

private:
    QString m_name = QStringLiteral("MyWebDav");
    QString m_address;
    QString m_userName;
    QString m_password;
    QString m_scheme = QStringLiteral("http://");
    WebdavClient *m_client = nullptr;
    OverlayHold m_overlay;
};
