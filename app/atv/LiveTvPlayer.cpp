#include "atv/LiveTvPlayer.h"

#include "atv/ChannelListStore.h"
#include "atv/ChannelListUpdateCheck.h"
#include "tool/RunInBackground.h"
#include "atv/ChannelListReloadDialog.h"
#include "atv/Menu.h"
#include "global/Global.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/MediaEngineFactory.h"
#include "platform/media/PlayerHeaders.h"
#include "platform/system/FreedMemory.h"
#include "platform/window/WindowControl.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"
#include "atv/StallWatch.h"
#include "atv/guide/ChannelGuide.h"
#include "atv/guide/GuideRefresh.h"
#include "tool/Toast.h"

#include <QTimer>


const QString LiveTvPlayer::userAgent = PlayerHeaders::userAgent();

namespace {

// A picture frozen this long is a stall. Below the engine's 10 s network limit: at that
// limit the engine reconnects and replays what the server sends again, without an end.
constexpr int kStallLimitMs = 8000;

// The update check starts with the first picture, or this long after the lists were read
// when no picture comes.
constexpr int kUpdateCheckLatestMs = 3000;

MediaHeaders streamHeaders()
{
    return {{QStringLiteral("User-Agent"), LiveTvPlayer::userAgent}};
}

} // namespace

LiveTvPlayer::LiveTvPlayer(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("atv/LiveTvPlayerView.qml"), false, parent)
    , m_engine(context.newEngine(this))
{
    m_engine->setLiveChannels(true);
    connect(m_engine, &MediaEngine::errorOccurred, this, &LiveTvPlayer::onError);
    // A stream whose data stops fails like one that never came.
    m_stallWatch = new StallWatch(m_engine, kStallLimitMs, this);
    connect(m_stallWatch, &StallWatch::stalled, this, [this] { onError(QStringLiteral("stream stalled")); });
    connect(m_engine, &MediaEngine::playingChanged, this, [this](bool playing) {
        if (!playing)
            return;
        setLoadingShown(false);
        _checkChannelListUpdateOnce();
        if (m_nameAwaitsPicture) {
            m_nameAwaitsPicture = false;
            dismissChannelNameLater();
        }
    });
    connect(m_engine, &MediaEngine::completedChanged, this, [this](bool completed) {
        if (completed)
            QTimer::singleShot(100, this, [this] { _nextChannel(); });
    });
    m_guide = new ChannelGuide(context.time(), GuideStore::defaultPath(), this);
    m_guideRefresh = new GuideRefresh(context.prefs, context.time(), GuideStore::defaultPath(), this);
    connect(m_guideRefresh, &GuideRefresh::updated, m_guide, &ChannelGuide::reload);
    connect(m_guideRefresh, &GuideRefresh::failed, this, [this](const QString &message) { this->context().toast(message); });
}

LiveTvPlayer::~LiveTvPlayer()
{
    FreedMemory::dispose(std::move(m_groups));
}

void LiveTvPlayer::opened()
{
    m_prefs = context().prefs;
    m_listsChanged = context().bus().subscribe<ChannelListsChangedEvent>([this](const ChannelListsChangedEvent &) {
        QTimer::singleShot(100, this, [this] { _reloadAfterChange(); });
    });
    m_channelChosen = context().bus().subscribe<ChangChannelEvent>([this](const ChangChannelEvent &e) {
        if (e.menuIndex < 1 || e.menuIndex > m_groups.size() || e.channelIndex < 0 ||
            e.channelIndex >= m_groups[e.menuIndex - 1].channels.size())
            return;
        m_menuIndex = e.menuIndex;
        m_channelIndex = e.channelIndex;
        _changeChannel();
    });

    // The screen shows its spinner while the lists are read.
    _loadChannelData([this](bool playable) {
        if (!m_engine || !playable) {
            // Nothing to play (or no engine to play it with): the screen stays black with its
            // title bar, so Back still works.
            m_failed = true;
            Q_EMIT stateChanged();
            context().toast(QStringLiteral("error"));
            return;
        }
        _restorePosition();
        _startPlayback();
        _showAndDismissChannelName();
        m_updateCheckDue = true;
        QTimer::singleShot(kUpdateCheckLatestMs, this, [this] { _checkChannelListUpdateOnce(); });
    });
}

void LiveTvPlayer::closing()
{
    m_listsChanged.cancel();
    m_channelChosen.cancel();
    if (m_engine)
        m_engine->release();
}

void LiveTvPlayer::_loadChannelData(std::function<void(bool playable)> then)
{
    // A large list comes back from disk: the worker waits for it, not the UI.
    runInBackground(this,
                    [stored = m_prefs.fetchRawUtf8(PrefKeys::cachedChannelLists)] {
                        return ChannelListStore::groupsFromStored(stored.get().value_or(QByteArray()));
                    },
                    [this, read = ++m_listReads, then = std::move(then)](QList<ChannelList> groups) {
                        if (read != m_listReads)
                            return; // a later read replaces this one
                        const bool playable = _applyChannelData(std::move(groups));
                        FreedMemory::release(); // the decrypted text and its parse are gone
                        m_listsRead = true; // whichever read applies, keys work from here
                        then(playable);
                    });
}

bool LiveTvPlayer::_applyChannelData(QList<ChannelList> groups)
{
    m_menuTitles = {tr("SwitchLine")};
    FreedMemory::dispose(std::exchange(m_groups, std::move(groups)));
    for (const ChannelList &group : std::as_const(m_groups))
        m_menuTitles.append(group.name);
    return !m_groups.isEmpty() && !m_groups.first().channels.isEmpty();
}

void LiveTvPlayer::_restorePosition()
{
    m_menuIndex = int(m_prefs.getInt(PrefKeys::cachedPlayingMenuIndex, 1));
    m_channelIndex = int(m_prefs.getInt(PrefKeys::cachedPlayingChannelIndex, 0));
    // Negative positions and empty groups cannot be played either: they fall back too.
    if (m_menuIndex < 1 || m_menuIndex >= m_menuTitles.size() || m_groups[m_menuIndex - 1].channels.isEmpty()) {
        m_menuIndex = 1;
        m_channelIndex = 0;
    } else if (m_channelIndex < 0 || m_channelIndex >= m_groups[m_menuIndex - 1].channels.size()) {
        m_channelIndex = 0;
    }
}

const Channel *LiveTvPlayer::currentChannel() const
{
    if (m_menuIndex < 1 || m_menuIndex > m_groups.size())
        return nullptr;
    const auto &channels = m_groups[m_menuIndex - 1].channels;
    return m_channelIndex >= 0 && m_channelIndex < channels.size() ? &channels[m_channelIndex] : nullptr;
}

QString LiveTvPlayer::channelName() const
{
    const Channel *channel = currentChannel();
    return channel ? channel->name : QString();
}

GuideNowNext *LiveTvPlayer::nowNext() const
{
    return m_guide->shown();
}

QString LiveTvPlayer::currentUrl() const
{
    const Channel *channel = currentChannel();
    return channel ? channel->urls.value(m_sourceIndex) : QString();
}

void LiveTvPlayer::_startPlayback()
{
    m_sourceIndex = 0;
    openCurrentSource(false);
}

void LiveTvPlayer::openCurrentSource(bool refreshWhenOpened)
{
    if (!m_engine || !currentChannel())
        return;
    if (!m_channelFailure.isEmpty()) {
        m_channelFailure.clear();
        Q_EMIT stateChanged();
    }
    m_stallWatch->restart();
    QPointer<LiveTvPlayer> self(this);
    m_engine->open(currentUrl(), streamHeaders(), std::nullopt, [self, refreshWhenOpened](bool) {
        if (!self)
            return;
        self->setReady(true);
        if (refreshWhenOpened)
            Q_EMIT self->stateChanged();
    });
}

void LiveTvPlayer::_changeChannel()
{
    _showAndDismissChannelName();
    m_prefs.setInt(PrefKeys::cachedPlayingMenuIndex, m_menuIndex);
    m_prefs.setInt(PrefKeys::cachedPlayingChannelIndex, m_channelIndex);
    if (m_engine)
        m_engine->stop();
    m_sourceIndex = 0;
    openCurrentSource(false);
}

// Groups left without channels (possible after key collisions) are passed over.
void LiveTvPlayer::_nextChannel()
{
    if (!currentChannel())
        return;
    if (m_channelIndex + 1 < m_groups[m_menuIndex - 1].channels.size()) {
        ++m_channelIndex;
    } else {
        do {
            m_menuIndex = m_menuIndex < m_groups.size() ? m_menuIndex + 1 : 1;
        } while (m_groups[m_menuIndex - 1].channels.isEmpty());
        m_channelIndex = 0;
    }
    _changeChannel();
}

void LiveTvPlayer::_previousChannel()
{
    if (!currentChannel())
        return;
    if (m_channelIndex > 0) {
        --m_channelIndex;
    } else {
        do {
            m_menuIndex = m_menuIndex > 1 ? m_menuIndex - 1 : int(m_groups.size());
        } while (m_groups[m_menuIndex - 1].channels.isEmpty());
        m_channelIndex = int(m_groups[m_menuIndex - 1].channels.size()) - 1;
    }
    _changeChannel();
}

void LiveTvPlayer::_switchSource(int step)
{
    const Channel *channel = currentChannel();
    if (!channel)
        return;
    const int count = int(channel->urls.size());
    if (count <= 1) {
        context().toast(tr("SwitchLine") + QStringLiteral(" 1/1"));
        return;
    }
    setLoadingShown(true);
    m_sourceIndex = (m_sourceIndex + step + count) % count;
    context().toast(tr("SwitchLine") + QStringLiteral(" %1/%2").arg(m_sourceIndex + 1).arg(count));
    openCurrentSource(true);
}

void LiveTvPlayer::onError(const QString &message)
{
    const Channel *channel = currentChannel();
    if (message.isEmpty() || !channel)
        return;
    if (m_sourceIndex < channel->urls.size() - 1) {
        ++m_sourceIndex; // the next address, silently
        openCurrentSource(false);
        return;
    }
    // Every address failed: say so over a cleared picture, with nothing left spinning or
    // decoding, until the viewer moves on.
    if (m_engine)
        m_engine->stop();
    m_stallWatch->stop();
    m_channelFailure = tr("%1 cannot be played").arg(channel->name);
    m_loadingShown = false;
    Q_EMIT stateChanged();
}

// The name stays for its time from the new channel's first picture, so the viewer sees it
// with the channel; without a picture it goes when its time from the change is up. Only the
// latest change hides the box.
void LiveTvPlayer::_showAndDismissChannelName()
{
    m_loadingShown = true;
    m_nameShown = true;
    m_nameAwaitsPicture = true;
    ++m_nameChange;
    m_guide->showChannel(channelName());
    Q_EMIT stateChanged();
    dismissChannelNameLater();
}

void LiveTvPlayer::dismissChannelNameLater()
{
    QTimer::singleShot(m_nameBoxMs, this, [this, change = m_nameChange, forPicture = !m_nameAwaitsPicture] {
        if (change != m_nameChange || (!forPicture && !m_nameAwaitsPicture))
            return; // a later change, or the picture came and set its own time
        m_nameAwaitsPicture = false;
        m_nameShown = false;
        Q_EMIT stateChanged();
    });
}

void LiveTvPlayer::setLoadingShown(bool shown)
{
    if (m_loadingShown == shown)
        return;
    m_loadingShown = shown;
    Q_EMIT stateChanged();
}

bool LiveTvPlayer::handleAction(Action action)
{
    if (action == InputAction::FullScreen)
        return false; // the frame's
    if (m_failed || !m_listsRead) {
        // Until the lists are read there is nothing to switch to; Back always works.
        if (action == InputAction::Back)
            leave();
        return true;
    }
    switch (action) {
    case InputAction::Up:
    case InputAction::ChannelUp:
    case InputAction::Previous: _previousChannel(); break;
    case InputAction::Down:
    case InputAction::ChannelDown:
    case InputAction::Next: _nextChannel(); break;
    case InputAction::Select:
    case InputAction::Menu: openMenu(); break;
    case InputAction::Left: _switchSource(-1); break;
    case InputAction::Right: _switchSource(+1); break;
    case InputAction::Back:
        // Back leaves full screen first; outside it, it leaves the player.
        if (context().window && context().window->isFullScreen())
            context().window->leaveFullScreen();
        else
            leave();
        break;
    default: return false;
    }
    return true;
}

void LiveTvPlayer::openMenu()
{
    if (!navigator() || m_failed)
        return;
    navigator()->push(new Menu(context(), m_menuTitles, m_groups, m_menuIndex, m_channelIndex));
}

void LiveTvPlayer::leave()
{
    close();
}

// Fetching, decrypting and comparing a large list takes both cores for a while: it waits
// until the first channel shows its picture, which it would otherwise slow down.
void LiveTvPlayer::_checkChannelListUpdateOnce()
{
    if (!m_updateCheckDue)
        return;
    m_updateCheckDue = false;
    _checkChannelListUpdate();
    m_guideRefresh->refreshIfDue(m_groups);
}

void LiveTvPlayer::_checkChannelListUpdate()
{
    m_updateCheck = new ChannelListUpdateCheck(m_prefs, this);
    m_updateCheck->run([this] {
        if (navigator())
            navigator()->push(new ChannelListReloadDialog(context()));
    });
}

void LiveTvPlayer::_reloadAfterChange()
{
    _loadChannelData([this](bool playable) {
        if (!playable) {
            context().toast(QStringLiteral("error"));
            return;
        }
        m_failed = false;
        _restorePosition();
        m_sourceIndex = 0;
        openCurrentSource(false); // no stop first and no name box, as on a fresh reload
        m_guide->showChannel(channelName());
        m_guideRefresh->refreshIfDue(m_groups); // another list: another guide, or none
        Q_EMIT stateChanged();
    });
}
