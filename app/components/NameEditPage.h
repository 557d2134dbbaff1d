#pragma once
#include "common/Screen.h"
#include <QtQml/qqmlregistration.h>

// Renames one record: a name field and Save (one view, NameEditPageView, for every record). Save trims the text and refuses an empty one;
// otherwise the screen closes with the record under its new name (nothing on Back).
class NameEditPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
public:
    QString name() const { return m_name; }
    void setName(const QString &name);

    Q_INVOKABLE void save();

Q_SIGNALS:
    void nameChanged();

protected:
    NameEditPage(const ScreenContext &context, QString name, QObject *parent);
    // A rename screen with more fields than the name has a view of its own.
    NameEditPage(const ScreenContext &context, QString name, QString viewSource, QObject *parent);
    // The result the screen closes with: the record renamed.
    virtual QVariant renamed(const QString &name) const = 0;

private:
    QString m_name; // the text field
};
