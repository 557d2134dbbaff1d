#pragma once
#include "components/NameEditPage.h"
#include "models/MyChannelList.h"
#include <QtQml/qqmlregistration.h>

// Renames one channel-list source. Closes with the source under its new name (a
// MyChannelList), or with nothing when the user goes back.
class ChannelListEditPage : public NameEditPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    ChannelListEditPage(const ScreenContext &context, MyChannelList source, QObject *parent = nullptr);

protected:
    QVariant renamed(const QString &name) const override;

private:
    MyChannelList m_source;
};
