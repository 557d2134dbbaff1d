#include "atv/ChannelListEditPage.h"

#include "tool/Toast.h"

ChannelListEditPage::ChannelListEditPage(const ScreenContext &context, MyChannelList source, QObject *parent)
    : Screen(context, QStringLiteral("atv/ChannelListEditPageView.qml"), false, parent),
      m_source(std::move(source)),
      m_name(m_source.name)
{
    setReady(true);
}

void ChannelListEditPage::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

void ChannelListEditPage::save()
{
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        context().toast(tr("Name Can No Be Null"));
        return;
    }
    MyChannelList renamed = m_source;
    renamed.name = name;
    close(QVariant::fromValue(renamed));
}
