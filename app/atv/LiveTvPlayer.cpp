#include "atv/LiveTvPlayer.h"

#include "atv/ChannelListReloadDialog.h"
#include "atv/Menu.h"
#include "global/Global.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/MediaEngineFactory.h"
#include "platform/media/PlayerHeaders.h"
#include "platform/system/FreedMemory.h"
#include "platform/window/WindowControl.h"
#include "tool/Events.h"
#include "atv/StallWatch.h"
#include "atv/StreamAddress.h"
#include "tool/Clock.h"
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


} // namespace

LiveTvPlayer::LiveTvPlayer(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("atv/LiveTvPlayerView.qml"), false, parent)
    , m_engine(context.newEngine(this))
    , m_playback(new PlaybackPresenter(m_engine, context.time(), PlaybackRules::live(), this))
{
    m_engine->setLiveChannels(true);
    connect(m_playback, &PlaybackPresenter::failed, this, &LiveTvPlayer::onError);
    connect(m_playback, &PlaybackPresenter::announced, this, [this](const QString &text) { this->context().toast(text); });
    // A stream whose data stops fails like one that never came.
    m_stallWatch = new StallWatch(m_engine, kStallLimitMs, this);
    connect(m_stallWatch, &StallWatch::stalled, this, [this] { onError(QStringLiteral("stream stalled")); });
    connect(m_playback, &PlaybackPresenter::enginePlayingChanged, this, [this](bool playing) {
        if (!playing)
            return;
        setLoadingShown(false);
        _checkChannelListUpdateOnce();
        if (m_nameAwaitsPicture) {
            m_nameAwaitsPicture = false;
            dismissChannelNameLater();
        }
    });
    connect(m_playback, &PlaybackPresenter::itemEnded, this, [this] {
        QTimer::singleShot(100, this, [this] { _nextChannel(); });
    });
    m_guide = new ChannelGuide(context.time(), GuideStore::defaultPath(), this);
    m_guideRefresh = new GuideRefresh(&context.liveTv(), context.time(), GuideStore::defaultPath(), this);
    connect(m_guideRefresh, &GuideRefresh::updated, m_guide, &ChannelGuide::reload);
    connect(m_guideRefresh, &GuideRefresh::failed, this, [this](const QString &message) { this->context().toast(message); });
}

LiveTvPlayer::~LiveTvPlayer()
{
    FreedMemory::dispose(std::move(m_groups));
    FreedMemory::dispose(std::move(m_lineup));
    FreedMemory::dispose(std::move(m_heldLineup));
}

void LiveTvPlayer::opened()
{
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
            context().toast(nothingToPlayText());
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
    m_playback->end();
    m_listsChanged.cancel();
    m_channelChosen.cancel();
    m_guideRefresh->stop();
    if (m_engine)
        m_engine->release();
}

void LiveTvPlayer::_loadChannelData(std::function<void(bool playable)> then)
{
    context().liveTv().readLineup(tr("Favourites"), this,
                                  [this, read = ++m_listReads, then = std::move(then)](const LiveTvLibrary::Lineup &lineup,
                                                                                       LiveTvLibrary::LineupState state) {
                                      if (read != m_listReads)
                                          return; // a later read replaces this one
                                      m_lineupState = state;
                                      FreedMemory::dispose(std::exchange(m_heldLineup, lineup));
                                      const bool playable = _applyChannelData(*lineup);
                                      m_listsRead = true; // whichever read applies, keys work from here
                                      then(playable);
                                  });
}

QString LiveTvPlayer::nothingToPlayText() const
{
    if (!m_engine)
        return tr("The player could not be started");
    switch (m_lineupState) {
    case LiveTvLibrary::LineupState::NoneLoaded: return tr("No channel list is loaded; choose one in the TV settings");
    case LiveTvLibrary::LineupState::Unreadable: return tr("The loaded channel list cannot be read; load it again in the TV settings");
    case LiveTvLibrary::LineupState::Ready: break;
    }
    return tr("The loaded channel list has no channels");
}

bool LiveTvPlayer::_applyChannelData(ChannelLineup lineup)
{
    m_shownPlace = m_previousPlace = {};
    FreedMemory::dispose(std::exchange(m_lineup, std::move(lineup)));
    m_menuTitles = {tr("SwitchLine")};
    FreedMemory::dispose(std::exchange(m_groups, m_lineup.shownGroups()));
    for (const ChannelList &group : std::as_const(m_groups))
        m_menuTitles.append(group.name);
    const QList<ChannelList> &lists = m_lineup.lists();
    return !lists.isEmpty() && !lists.first().channels.isEmpty();
}

// The favourites changed in the menu: the channel playing stays, in the favourites when it
// was played from there and still is one.
void LiveTvPlayer::showLineup(ChannelLineup lineup, ChannelPlace current, bool inFavourites)
{
    m_lineup = std::move(lineup);
    m_groups = m_lineup.shownGroups();
    m_menuTitles = {tr("SwitchLine")};
    for (const ChannelList &group : std::as_const(m_groups))
        m_menuTitles.append(group.name);
    const int favouriteRow = inFavourites && m_lineup.showsFavourites() ? m_lineup.rowOf(0, current) : -1;
    if (favouriteRow >= 0) {
        m_menuIndex = 1;
        m_channelIndex = favouriteRow;
    } else if (current.isValid()) {
        const auto [group, channel] = m_lineup.shownAt(current);
        m_menuIndex = group + 1;
        m_channelIndex = channel;
    }
    context().liveTv().savePlayingPosition(m_menuIndex, m_channelIndex);
    Q_EMIT stateChanged();
}

void LiveTvPlayer::_restorePosition()
{
    const LiveTvLibrary::Position position = context().liveTv().playingPosition();
    m_menuIndex = position.menuIndex;
    m_channelIndex = position.channelIndex;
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

int LiveTvPlayer::channelNumber() const
{
    return currentChannel() ? m_lineup.numberAt(m_menuIndex - 1, m_channelIndex) : 0;
}

QUrl LiveTvPlayer::channelLogo() const
{
    const Channel *channel = currentChannel();
    const QString address = channel ? channel->logo : QString();
    if (address != m_logoAddress) {
        m_logoAddress = address;
        m_logo = StreamAddress::isWebAddress(address) ? ImageRegistration(ImageSet{{address}, false, {}}) : ImageRegistration();
    }
    return m_logo.sources().value(0);
}

GuideNowNext *LiveTvPlayer::nowNext() const
{
    return m_guide->shown();
}

QString LiveTvPlayer::currentUrl() const
{
    const Channel *channel = currentChannel();
    // Lists stored before headers were read apart may still carry them after a "|".
    return channel ? StreamAddress::split(channel->urls.value(m_sourceIndex)).address.toString() : QString();
}

MediaHeaders LiveTvPlayer::currentHeaders() const
{
    const Channel *channel = currentChannel();
    if (!channel)
        return {};
    const StreamAddress::WithHeaders stored = StreamAddress::split(channel->urls.value(m_sourceIndex));
    return PlayerHeaders::forStream(channel->headersOf(m_sourceIndex) + stored.headers);
}

void LiveTvPlayer::_startPlayback()
{
    m_shownPlace = m_lineup.placeOf(m_menuIndex - 1, m_channelIndex);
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
    // Lists stored before local addresses were checked at load may still name one, and the
    // file may have been replaced since: the engine would block on a FIFO for good.
    const QString url = currentUrl();
    if (StreamAddress::isLocal(url) && !StreamAddress::isRegularLocalFile(url)) {
        QMetaObject::invokeMethod(this, [self] {
            if (self)
                self->onError(QStringLiteral("not a regular file"));
        }, Qt::QueuedConnection);
        return;
    }
    m_engine->open(url, currentHeaders(), std::nullopt, [self, refreshWhenOpened](bool) {
        if (!self)
            return;
        self->setReady(true);
        if (refreshWhenOpened)
            Q_EMIT self->stateChanged();
    });
}

void LiveTvPlayer::_changeChannel()
{
    const ChannelPlace now = m_lineup.placeOf(m_menuIndex - 1, m_channelIndex);
    if (m_shownPlace.isValid() && now != m_shownPlace)
        m_previousPlace = m_shownPlace;
    m_shownPlace = now;
    _showAndDismissChannelName();
    context().liveTv().savePlayingPosition(m_menuIndex, m_channelIndex);
    if (m_engine)
        m_engine->stop();
    m_sourceIndex = 0;
    openCurrentSource(false);
}

void LiveTvPlayer::goTo(ChannelPlace place)
{
    const auto [group, channel] = m_lineup.shownAt(place);
    m_menuIndex = group + 1;
    m_channelIndex = channel;
    _changeChannel();
}

// Digits build a channel number, acted on once no further digit came for a while; a 0
// before any other digit goes back to the channel watched before.
void LiveTvPlayer::_typeDigit(int digit)
{
    if (digit == 0 && m_typedNumber.isEmpty()) {
        _recallChannel();
        return;
    }
    if (m_typedNumber.size() >= 6)
        return;
    m_typedNumber.append(QChar(u'0' + digit));
    const int entry = ++m_numberEntry;
    Q_EMIT stateChanged();
    context().time().callLater(numberEntryMs, this, [this, entry] {
        if (entry == m_numberEntry)
            _jumpToTypedNumber();
    });
}

void LiveTvPlayer::_jumpToTypedNumber()
{
    const int number = m_typedNumber.toInt();
    m_typedNumber.clear();
    Q_EMIT stateChanged();
    if (const std::optional<ChannelPlace> place = m_lineup.find(number))
        goTo(*place);
    else
        context().toast(tr("No channel %1").arg(number));
}

void LiveTvPlayer::_recallChannel()
{
    if (m_lineup.numberOf(m_previousPlace) > 0)
        goTo(m_previousPlace);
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
    if (m_playback->handleAction(action))
        return true;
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
    case InputAction::Recall: _recallChannel(); break;
    case InputAction::Digit0:
    case InputAction::Digit1:
    case InputAction::Digit2:
    case InputAction::Digit3:
    case InputAction::Digit4:
    case InputAction::Digit5:
    case InputAction::Digit6:
    case InputAction::Digit7:
    case InputAction::Digit8:
    case InputAction::Digit9: _typeDigit(action - InputAction::Digit0); break;
    case InputAction::Back:
        // Back leaves full screen first; outside it, it leaves the player.
        if (!context().window || !context().window->leaveFullScreen())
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
    auto *menu = new Menu(context(), m_lineup, m_menuIndex, m_channelIndex);
    menu->onFavouritesChanged([self = QPointer<LiveTvPlayer>(this)](const ChannelLineup &lineup) {
        if (!self)
            return;
        const bool inFavourites = self->m_lineup.showsFavourites() && self->m_menuIndex == 1;
        self->showLineup(lineup, self->m_lineup.placeOf(self->m_menuIndex - 1, self->m_channelIndex), inFavourites);
    });
    navigator()->push(menu);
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
    context().liveTv().checkForUpdate(this, [this] {
        if (navigator())
            navigator()->push(new ChannelListReloadDialog(context()));
    });
}

void LiveTvPlayer::_reloadAfterChange()
{
    _loadChannelData([this](bool playable) {
        if (!playable) {
            context().toast(nothingToPlayText());
            return;
        }
        m_failed = false;
        _restorePosition();
        m_shownPlace = m_lineup.placeOf(m_menuIndex - 1, m_channelIndex);
        m_sourceIndex = 0;
        openCurrentSource(false); // no stop first and no name box, as on a fresh reload
        m_guide->showChannel(channelName());
        m_guideRefresh->refreshIfDue(m_groups); // another list: another guide, or none
        Q_EMIT stateChanged();
    });
}
