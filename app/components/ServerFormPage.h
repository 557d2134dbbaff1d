#pragma once
#include "common/Screen.h"

#include <QtQml/qqmlregistration.h>

// A screen that adds a server: name, address (with the scheme put in front of an address
// typed without one), user name and password. Save checks the fields in the order the user
// reads the messages and hands the filled form to the server kind.
class ServerFormPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY formChanged)
    Q_PROPERTY(QString address MEMBER m_address NOTIFY formChanged)
    Q_PROPERTY(QString userName MEMBER m_userName NOTIFY formChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY formChanged)
    Q_PROPERTY(QString scheme READ scheme NOTIFY formChanged)
    Q_PROPERTY(QString nameHint READ nameHint CONSTANT)
    Q_PROPERTY(QString addressHint READ addressHint CONSTANT)
public:
    virtual QString title() const = 0;
    virtual QString nameHint() const = 0;
    virtual QString addressHint() const = 0;
    QString scheme() const { return m_scheme; }
    void setScheme(const QString &scheme);

    Q_INVOKABLE void chooseScheme(); // the drop-down: "http" or "https"
    Q_INVOKABLE void save();

Q_SIGNALS:
    void formChanged();

protected:
    // Trimmed fields; the name may be empty (the kind names the source after its address).
    struct Filled
    {
        QString name;
        QString address;
        QString userName;
        QString password;
    };

    ServerFormPage(const ScreenContext &context, QString viewSource, QString defaultName, QObject *parent);
    virtual void submit(const Filled &form) = 0;

private:
    QString m_name;
    QString m_address;
    QString m_userName;
    QString m_password;
    QString m_scheme = QStringLiteral("http://");
};
