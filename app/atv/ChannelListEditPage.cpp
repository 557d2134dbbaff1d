/*
 * Edits a copy of one source together with its guide address. The new name travels in the closing
 * result through renamed(), while the guide address is stored in liveTv() under the source's url.
 */
#include "atv/ChannelListEditPage.h"

#include "atv/LiveTvLibrary.h"

ChannelListEditPage::ChannelListEditPage(const ScreenContext &context, MyChannelList source, QObject *parent)
    : NameEditPage(context, source.name, QStringLiteral("atv/ChannelListEditPageView.qml"), parent),
      m_source(std::move(source)),
      m_guideUrl(context.liveTv().typedGuideAddress(m_source.url))
{
}

QVariant ChannelListEditPage::renamed(const QString &name) const
{
    MyChannelList source = m_source;
    source.name = name;
    return QVariant::fromValue(source);
}

void ChannelListEditPage::setGuideUrl(const QString &url)
{
    if (m_guideUrl == url)
        return;
    m_guideUrl = url;
    Q_EMIT guideUrlChanged();
}

void ChannelListEditPage::saveWithGuide()
{
    // A blank name must not store the guide address on its own.
    if (!name().trimmed().isEmpty())
        context().liveTv().setTypedGuideAddress(m_source.url, m_guideUrl);
    save();
}
