/*
 * Shows the channel list sources and lets them be added, renamed, deleted and loaded. An edit
 * changes a copy of the sources, gives it to the live TV library and then shows it through
 * setSources. For a load, _changeChannelList marks the page busy and hands the source to the
 * library; _getChannels receives the outcome, tells of problems in toasts and then closes the page
 * or puts the player in its place, depending on m_origin. Closing the page cancels its load.
 */
#include "atv/TvSettingPage.h"

#include "atv/ChannelListActionDialog.h"
#include "atv/ChannelListAddPage.h"
#include "atv/ChannelListEditPage.h"
#include "atv/LiveTvLibrary.h"
#include "atv/guide/GuideStatus.h"
#include "atv/guide/GuideStore.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "input/InputAction.h"
#include "global/Global.h"
#include "tool/Toast.h"

TvSettingPage::TvSettingPage(const ScreenContext &context, QString origin, QObject *parent)
    : Screen(context, QStringLiteral("atv/TvSettingPageView.qml"), false, parent),
      m_origin(std::move(origin))
{
}

void TvSettingPage::opened()
{
    _initAll();
}

void TvSettingPage::_initAll()
{
    m_loadedSource = context().liveTv().loadedSource();
    setSources(context().liveTv().sources(), -1);
    setReady(true);
}

void TvSettingPage::closing()
{
    // The load's callback holds a pointer to this page, so the load is cancelled under the same
    // owner it was started with.
    context().liveTv().cancel(this);
    context().liveTv().dropCheckedList();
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
    // Without a fetch time or a channel count there is no share to tell, and the division below
    // needs a count above 0.
    if (info.fetchedAtMs == 0 || info.listChannels <= 0)
        return {};
    // The 100.0 makes this a floating-point division before rounding: 2 of 3 channels give 67,
    // where whole numbers would give 66.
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
    // Sources are told apart by address alone: when two share one, the first counts as loaded.
    for (int i = 0; i < m_sources.size(); ++i) {
        if (m_sources.at(i).url == m_loadedSource)
            return i;
    }
    // A list can be loaded and have no row here, since deleting a source leaves its lists in
    // place.
    return -1;
}

void TvSettingPage::setSources(QList<MyChannelList> sources, int focusIndex)
{
    m_sources = std::move(sources);
    // Pulls the focus back onto the list: row 4 with four sources left becomes row 3, and with
    // none left it becomes -1. A given -1 stays as it is.
    m_focusIndex = std::min(focusIndex, int(m_sources.size()) - 1);
    Q_EMIT sourcesChanged();
}

void TvSettingPage::setBusy(bool busy)
{
    // The overlay of a parse in flight; the fetcher hides its own.
    if (!busy)
        m_overlay.release();
    // Comes after the release, so a repeated false still lets go of the overlay and only the
    // signal is skipped.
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
        // The text spells out its number apart from maxSources, so the two have to change
        // together.
        context().toast(tr("Limit 50"));
        return;
    }
    navigator()->push(new ChannelListAddPage(context()), [this](const QVariant &result) {
        // A result of another type, such as an empty one, means no source was added.
        if (result.metaType() != QMetaType::fromType<MyChannelList>())
            return;
        QList<MyChannelList> sources = m_sources;
        sources.append(result.value<MyChannelList>());
        context().liveTv().setSources(sources);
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
    // Only the row number is kept while the dialog is open, so both actions check it against the
    // sources again.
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
        context().liveTv().setSources(sources);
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
    context().liveTv().setSources(sources);
    // The same index now names the row that followed the deleted one; after the last row was
    // deleted, setSources moves it up by one.
    setSources(sources, index);
}

void TvSettingPage::_changeChannelList(int index)
{
    // One load at a time: a press during a load is dropped, not queued.
    if (m_busy || index < 0 || index >= m_sources.size())
        return;
    setBusy(true);
    m_overlay.show();
    // Only "menu" is told apart; whatever else the origin holds counts as home.
    const auto from = m_origin == QLatin1String("menu") ? LiveTvLibrary::LoadFrom::Menu : LiveTvLibrary::LoadFrom::Home;
    context().liveTv().load(m_sources.at(index), from, this, [this](const LiveTvLibrary::Outcome &outcome) {
        _getChannels(outcome);
    });
}

void TvSettingPage::_getChannels(const LiveTvLibrary::Outcome &outcome)
{
    setBusy(false); // the overlay goes before any toast
    // Checked after setBusy, so the busy state ends even when the page is no longer open, but no
    // toast or screen change follows.
    if (!isOpen())
        return;
    switch (outcome.problem) {
    case LiveTvLibrary::Problem::None: break;
    case LiveTvLibrary::Problem::FetchFailed:
        // A failure without a text ends the load with no toast from here.
        if (!outcome.fetchFailure.isEmpty())
            context().toast(outcome.fetchFailure);
        return;
    case LiveTvLibrary::Problem::FileEmpty: context().toast(tr("File Content Null")); return;
    case LiveTvLibrary::Problem::FileUnreadable:
        context().toast(tr("The list's file is gone or cannot be read; add the list again from its file"));
        return;
    case LiveTvLibrary::Problem::NothingParsed:
        // The count tells a list whose entries were all unusable from a text in which no entries
        // were skipped.
        context().toast(outcome.skipped > 0 ? tr("Get Channels Faild") + QStringLiteral(": ") + skippedText(outcome.skipped)
                                            : tr("Get Channels Faild"));
        return;
    }
    // Told once, as the list is loaded: entries without an address the engine may open.
    if (outcome.skipped > 0)
        context().toast(skippedText(outcome.skipped));
    if (m_origin == QLatin1String("menu")) {
        close(); // the library announced the new list to the player
        return;
    }
    _openPlayer();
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
