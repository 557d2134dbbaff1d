#include "atv/ChannelListUpdateCheck.h"

#include "atv/ChannelListFetcher.h"
#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"
#include "tool/RunInBackground.h"
#include "main/Language.h"
#include "platform/http/HttpClient.h"
#include "platform/system/FreedMemory.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

ChannelListUpdateCheck::ChannelListUpdateCheck(Preferences prefs, QObject *parent)
    : QObject(parent), m_prefs(std::move(prefs)), m_http(new HttpClient({}, this))
{
    m_http->options().connectTimeoutMs = ChannelListFetcher::kConnectTimeoutMs;
    m_http->options().receiveTimeoutMs = ChannelListFetcher::kReceiveTimeoutMs;
}

// Another list loaded while the check ran makes its answer meaningless: the reload it
// would offer is of a list that is no longer the one playing. The stored forms are
// compared, so a large list is not decrypted again.
bool ChannelListUpdateCheck::sourceUnchanged(const QString &storedUrl, const QByteArray &storedContent) const
{
    return m_prefs.getText(PrefKeys::cachedUrl) == storedUrl && m_prefs.getRawUtf8(PrefKeys::cachedContent) == storedContent;
}

void ChannelListUpdateCheck::run(std::function<void()> changeFound)
{
    const QString storedUrl = m_prefs.getText(PrefKeys::cachedUrl).value_or(QString());
    const QByteArray storedContent = m_prefs.getRawUtf8(PrefKeys::cachedContent).value_or(QByteArray());
    if (storedUrl.isEmpty() || storedContent.isEmpty())
        return; // lists loaded from a file are never checked
    const QString url = m_prefs.getProtected(PrefKeys::cachedUrl);
    if (url.isEmpty())
        return;
    m_http->get(url, this, [this, storedUrl, storedContent, changeFound = std::move(changeFound)](const HttpResponse &response) {
        if (!sourceUnchanged(storedUrl, storedContent))
            return;
        // Decoding, decrypting, comparing and reading lists of megabytes: all off the UI thread.
        struct Found
        {
            QByteArray protectedGroups;
            QByteArray protectedText;
        };
        const QString defaultGroup = Language::defaultGroupName();
        runInBackground(
            this,
            [response, storedContent, defaultGroup] {
                const QString fresh = ChannelListFetcher::textOf(response);
                if (fresh.isEmpty() || fresh == ChannelListStore::textFromStored(storedContent))
                    return Found{};
                const QList<ChannelList> groups = ChannelListParser::parse(fresh, defaultGroup);
                if (groups.isEmpty())
                    return Found{};
                return Found{ChannelListStore::protectGroups(groups), ChannelListStore::protectText(fresh)};
            },
            [this, storedUrl, storedContent, changeFound](const Found &found) {
                FreedMemory::release(); // the downloaded and decrypted copies are gone
                if (found.protectedGroups.isEmpty() || !sourceUnchanged(storedUrl, storedContent))
                    return;
                m_prefs.setRawUtf8(PrefKeys::cachedNewChannelLists, found.protectedGroups);
                m_prefs.setRawUtf8(PrefKeys::cachedNewContent, found.protectedText);
                changeFound();
            });
    });
}
