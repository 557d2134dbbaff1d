#pragma once
#include "common/Screen.h"
#include "models/MyChannelList.h"
#include <QtQml/qqmlregistration.h>

// Renames one channel-list source. Closes with the source under its new name (a
// MyChannelList), or with nothing when the user goes back.
class ChannelListEditPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
public:
    ChannelListEditPage(const ScreenContext &context, MyChannelList source, QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);

    Q_INVOKABLE void save();

Q_SIGNALS:
    void nameChanged();

private:
    MyChannelList m_source;
    QString m_name; // the text field
};
