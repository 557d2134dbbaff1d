#include "atv/ChannelListEditPage.h"

ChannelListEditPage::ChannelListEditPage(const ScreenContext &context, MyChannelList source, QObject *parent)
    : NameEditPage(context, source.name, parent),
      m_source(std::move(source))
{
}

QVariant ChannelListEditPage::renamed(const QString &name) const
{
    MyChannelList source = m_source;
    source.name = name;
    return QVariant::fromValue(source);
}
