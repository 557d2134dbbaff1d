#include "atv/TvSettingPage.h"

#include "atv/ChannelListActionDialog.h"
#include "atv/ChannelListAddPage.h"
#include "atv/ChannelListEditPage.h"
#include "atv/guide/GuideStatus.h"
#include "atv/guide/GuideStore.h"
#include "atv/ChannelListFetcher.h"
#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"
#include "tool/RunInBackground.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "input/InputAction.h"
#include "global/Global.h"
#include "main/Language.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include "platform/text/TextDecoding.h"

#include <QFile>

namespace {

struct FileText
{
    bool readable = false;
    QString text;
};

FileText readFileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    // Copies made by earlier versions kept the list's own encoding.
    return {true, TextDecoding::decode(bytes).value_or(QString::fromUtf8(bytes))};
}

// What a successful load writes, already protected; multi-MB lists are encrypted off the
// UI thread. Empty lists: nothing parsed.
struct PreparedLists
{
    QByteArray lists;
    QByteArray content;
    int skipped = 0;
};

} // namespace

TvSettingPage::TvSettingPage(const ScreenContext &context, QString origin, QObject *parent)
    : Screen(context, QStringLiteral("atv/TvSettingPageView.qml"), false, parent),
      m_origin(std::move(origin)),
      m_fetcher(new ChannelListFetcher(context, this))
{
}

void TvSettingPage::opened()
{
    _initAll();
}

void TvSettingPage::_initAll()
{
    m_prefs = context().prefs;
    m_loadedSource = ChannelListStore::loadedSource(m_prefs);
    setSources(ChannelListStore::loadSources(m_prefs), -1);
    setReady(true);
}

void TvSettingPage::closing()
{
    m_fetcher->cancel();
    setBusy(false);
}

QStringList TvSettingPage::names() const
{
    QStringList names;
    names.reserve(m_sources.size());
    for (const MyChannelList &source : m_sources)
        names.append(source.name);
    return names;
}

QString TvSettingPage::guideShare() const
{
    const GuideInfo info = GuideStore(GuideStore::defaultPath(), GuideStore::Access::ReadOnly).info();
    if (info.fetchedAtMs == 0 || info.listChannels <= 0)
        return {};
    return tr("Guide for %1 of %2 channels (%3 %)")
        .arg(info.matchedChannels)
        .arg(info.listChannels)
        .arg(qRound(100.0 * info.matchedChannels / info.listChannels));
}

QString TvSettingPage::guideStatus() const
{
    return GuideStatus::textOf(GuideStore(GuideStore::defaultPath(), GuideStore::Access::ReadOnly).info());
}

int TvSettingPage::loadedIndex() const
{
    if (m_loadedSource.isEmpty())
        return -1;
    for (int i = 0; i < m_sources.size(); ++i) {
        if (m_sources.at(i).url == m_loadedSource)
            return i;
    }
    return -1;
}

void TvSettingPage::setSources(QList<MyChannelList> sources, int focusIndex)
{
    m_sources = std::move(sources);
    m_focusIndex = std::min(focusIndex, int(m_sources.size()) - 1);
    Q_EMIT sourcesChanged();
}

void TvSettingPage::setBusy(bool busy)
{
    // The overlay of a parse in flight; the fetcher hides its own.
    if (!busy)
        m_overlay.release();
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void TvSettingPage::addChannelList()
{
    if (!navigator())
        return;
    if (m_sources.size() >= maxSources) {
        context().toast(tr("Limit 50"));
        return;
    }
    navigator()->push(new ChannelListAddPage(context()), [this](const QVariant &result) {
        if (result.metaType() != QMetaType::fromType<MyChannelList>())
            return;
        QList<MyChannelList> sources = m_sources;
        sources.append(result.value<MyChannelList>());
        ChannelListStore::saveSources(m_prefs, sources);
        setSources(sources, int(sources.size()) - 1);
    });
}

bool TvSettingPage::_onKeyPressed(int index, int action)
{
    if (action != InputAction::Select)
        return false;
    _changeChannelList(index);
    return true;
}

bool TvSettingPage::_onKeyLongPressed(int index, int action)
{
    if (action != InputAction::Select)
        return false;
    openRowMenu(index);
    return true;
}

void TvSettingPage::openRowMenu(int index)
{
    if (!navigator() || index < 0 || index >= m_sources.size())
        return;
    navigator()->push(new ChannelListActionDialog(context()), [this, index](const QVariant &result) {
        switch (ChannelListActionDialog::actionOf(result)) {
        case ChannelListActionDialog::Action::Rename: _renameSource(index); break;
        case ChannelListActionDialog::Action::Delete: _deleteSource(index); break;
        case ChannelListActionDialog::Action::None: break;
        }
    });
}

void TvSettingPage::_renameSource(int index)
{
    if (!navigator() || index < 0 || index >= m_sources.size())
        return;
    navigator()->push(new ChannelListEditPage(context(), m_sources.at(index)), [this, index](const QVariant &result) {
        if (result.metaType() != QMetaType::fromType<MyChannelList>() || index >= m_sources.size())
            return;
        QList<MyChannelList> sources = m_sources;
        sources[index] = result.value<MyChannelList>();
        ChannelListStore::saveSources(m_prefs, sources);
        setSources(sources, index);
    });
}

void TvSettingPage::_deleteSource(int index)
{
    if (index < 0 || index >= m_sources.size())
        return;
    // The loaded lists stay: the player keeps playing what was loaded from it.
    QList<MyChannelList> sources = m_sources;
    sources.removeAt(index);
    ChannelListStore::saveSources(m_prefs, sources);
    setSources(sources, index);
}

void TvSettingPage::_changeChannelList(int index)
{
    if (m_busy || index < 0 || index >= m_sources.size())
        return;
    const MyChannelList source = m_sources.at(index);
    setBusy(true);
    if (source.isFileSource()) {
        _readFileSource(source);
        return;
    }
    m_fetcher->fetch(source.url, [this, source](const QString &text) { _getChannels(source, text); });
}

void TvSettingPage::_readFileSource(const MyChannelList &source)
{
    m_overlay.show();
    const QString path = source.url;
    runInBackground(this, [path] { return readFileText(path); }, [this, source](const FileText &file) {
        if (isOpen() && !file.text.isEmpty()) {
            _getChannels(source, file.text);
            return;
        }
        setBusy(false);
        if (isOpen())
            context().toast(file.readable ? tr("File Content Null")
                                          : tr("The list's file is gone or cannot be read; add the list again from its file"));
    });
}

void TvSettingPage::_getChannels(const MyChannelList &source, const QString &text)
{
    if (text.isEmpty() || !isOpen()) {
        setBusy(false);
        return;
    }
    setBusy(true);
    m_overlay.show();
    const QString defaultGroup = Language::defaultGroupName();
    const bool keepText = source.isUrlSource();
    runInBackground(
        this,
        [text, defaultGroup, keepText] {
            PreparedLists prepared;
            const auto origin = keepText ? StreamAddress::ListOrigin::Downloaded : StreamAddress::ListOrigin::LocalFile;
            const QList<ChannelList> groups = ChannelListParser::parse(text, defaultGroup, &prepared.skipped, origin);
            if (groups.isEmpty())
                return prepared;
            prepared.lists = ChannelListStore::protectGroups(groups);
            if (keepText)
                prepared.content = ChannelListStore::protectText(text);
            return prepared;
        },
        [this, source](const PreparedLists &prepared) {
            setBusy(false);
            if (!isOpen())
                return;
            if (prepared.lists.isEmpty()) {
                context().toast(prepared.skipped > 0 ? tr("Get Channels Faild") + QStringLiteral(": ") + skippedText(prepared.skipped)
                                                     : tr("Get Channels Faild"));
                return;
            }
            // Told once, as the list is loaded: entries without an address the engine may open.
            if (prepared.skipped > 0)
                context().toast(skippedText(prepared.skipped));
            ChannelListStore::saveLoadedList(m_prefs, prepared.lists, source, prepared.content);
            if (m_origin == QLatin1String("menu")) {
                context().bus().publish(ChannelListsChangedEvent{});
                close();
                return;
            }
            m_prefs.setInt(PrefKeys::cachedTvState, 1);
            _openPlayer();
        });
}

QString TvSettingPage::skippedText(int count)
{
    return count == 1 ? tr("1 channel skipped") : tr("%1 channels skipped").arg(count);
}

void TvSettingPage::_openPlayer()
{
    // Back from the player must lead home, so the player takes this screen's place.
    context().replace({QStringLiteral("LiveTvPlayer"), {}}, this);
}
