#include "atv/ChannelListUpdateCheck.h"

#include "atv/ChannelListFetcher.h"
#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"
#include "tool/RunInBackground.h"
#include "main/Language.h"
#include "platform/http/HttpClient.h"
#include "platform/system/FreedMemory.h"
#include "tool/PrefKeys.h"

ChannelListUpdateCheck::ChannelListUpdateCheck(Preferences prefs, QObject *parent)
    : QObject(parent), m_prefs(std::move(prefs)), m_http(new HttpClient({}, this))
{
    m_http->options().connectTimeoutMs = ChannelListFetcher::kConnectTimeoutMs;
    m_http->options().receiveTimeoutMs = ChannelListFetcher::kReceiveTimeoutMs;
}

// Another list loaded while the check ran makes its answer meaningless: the reload it
// would offer is of a list that is no longer the one playing. The stored text is compared
// by version, so a large list is neither read back nor decrypted again.
bool ChannelListUpdateCheck::sourceUnchanged(const QString &storedUrl, quint64 contentVersion) const
{
    return m_prefs.getText(PrefKeys::cachedUrl) == storedUrl && m_prefs.versionOf(PrefKeys::cachedContent) == contentVersion;
}

void ChannelListUpdateCheck::run(Found changeFound)
{
    const QString storedUrl = m_prefs.getText(PrefKeys::cachedUrl).value_or(QString());
    if (storedUrl.isEmpty() || !m_prefs.hasText(PrefKeys::cachedContent))
        return; // lists loaded from a file are never checked
    const quint64 contentVersion = m_prefs.versionOf(PrefKeys::cachedContent);
    const QString url = m_prefs.getProtected(PrefKeys::cachedUrl);
    if (url.isEmpty())
        return;
    m_http->get(url, this, [this, storedUrl, contentVersion, changeFound = std::move(changeFound)](const HttpResponse &response) {
        if (!sourceUnchanged(storedUrl, contentVersion))
            return;
        // Reading back, decoding, decrypting, comparing and parsing lists of megabytes: all
        // off the UI thread, and only on a processor nothing else needs.
        struct Found
        {
            QByteArray protectedGroups;
            QByteArray protectedText;
        };
        const QString defaultGroup = Language::defaultGroupName();
        runInBackground(
            this,
            [response, stored = m_prefs.fetchRawUtf8(PrefKeys::cachedContent), defaultGroup] {
                const QByteArray storedContent = stored.get().value_or(QByteArray());
                const QString fresh = ChannelListFetcher::textOf(response);
                if (storedContent.isEmpty() || fresh.isEmpty() || fresh == ChannelListStore::textFromStored(storedContent))
                    return Found{};
                const QList<ChannelList> groups = ChannelListParser::parse(fresh, defaultGroup);
                if (groups.isEmpty())
                    return Found{};
                return Found{ChannelListStore::protectGroups(groups), ChannelListStore::protectText(fresh)};
            },
            [this, storedUrl, contentVersion, changeFound](const Found &found) {
                FreedMemory::release(); // the downloaded and decrypted copies are gone
                if (found.protectedGroups.isEmpty() || !sourceUnchanged(storedUrl, contentVersion))
                    return;
                changeFound(found.protectedGroups, found.protectedText);
            },
            idleThreadPool());
    });
}
