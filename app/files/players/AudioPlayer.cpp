/*
 * Plays a list of audio files through the media engine and mirrors the current track to the
 * desktop's media session. The end of a file, the next and previous requests and the song list all
 * settle m_currentIndex first and then meet in changeItem, which resets the presenter and opens
 * the file at that index. The presenter keeps the position, the slider and the open menu; this
 * code forwards to it and says where the focus should go. Ends and errors of playback count only
 * from opened on, where their signals are connected.
 */
#include "files/players/AudioPlayer.h"

#include "files/players/FocusWithin.h"
#include "files/players/SessionRequests.h"
#include "platform/media/PlayerHeaders.h"
#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisService.h"
#include "tool/Clock.h"

AudioPlayer::AudioPlayer(const ScreenContext &context, const PlayerArgs &args, QObject *parent)
    : Screen(context, QStringLiteral("files/players/AudioPlayerView.qml"), false, parent)
    , m_engine(context.newEngine(this))
    , m_medias(args.medias)
    , m_currentIndex(args.startIndex)
    , m_credential(args.credential)
    , m_presenter(new PlaybackPresenter(m_engine, context.time(), PlaybackRules::audio(), this))
    , m_session(new MediaSession(this))
{
    m_presenter->setSession(m_session);
    m_presenter->setShownWhen([this] { return isOpen(); });
    // The session's track carries the duration, so it is set again whenever the presenter reports
    // a new length.
    connect(m_presenter, &PlaybackPresenter::lengthChanged, this, &AudioPlayer::updateSession);
    connect(m_presenter, &PlaybackPresenter::openMenuChanged, this, &AudioPlayer::openMenuChanged);
    connect(m_presenter, &PlaybackPresenter::announced, this, [this](const QString &text) { this->context().toast(text); });
    // The callbacks go by position: playing, toggle, leave, next, previous, position, seek.
    // Requests from the desktop thus take the same paths as the keys.
    connectSessionRequests(m_session, this, {
        [this] { return m_presenter->playing(); }, [this] { togglePlay(); }, [this] { leave(); }, [this] { next(); },
        [this] { previous(); }, [this] { return m_presenter->positionSeconds(); },
        [this](int seconds) { m_presenter->seekTo(seconds); }});
}

AudioPlayer::~AudioPlayer() = default;

// Empty when the index lies outside the list, as with an empty list.
QString AudioPlayer::title() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_medias.size() ? m_medias.at(m_currentIndex)->displayName() : QString();
}

MediaHeaders AudioPlayer::requestHeaders() const
{
    if (m_credential.isEmpty())
        return {};
    return PlayerHeaders::withCredential(m_credential);
}

void AudioPlayer::opened()
{
    // The desktop's media keys and applets reach the player through the session bus.
    MprisService::publish(m_session);
    // With nothing to play the screen still reports ready, so that it does not wait for an open
    // that never starts.
    if (!m_engine || m_currentIndex < 0 || m_currentIndex >= m_medias.size()) {
        setReady(true);
        return;
    }
    connect(m_presenter, &PlaybackPresenter::failed, this, &AudioPlayer::onError);
    connect(m_presenter, &PlaybackPresenter::itemEnded, this, &AudioPlayer::onCompleted);
    updateSession();
    // The result is ignored: a failed open makes the screen ready too. The answer may come after
    // the screen was closed, hence the check.
    m_engine->open(m_medias.at(m_currentIndex)->location(), requestHeaders(), std::nullopt, [this](bool) {
        if (!isOpen())
            return;
        setReady(true);
        emit focusWanted(0);
    });
}

void AudioPlayer::closing()
{
    m_presenter->end();
    if (m_engine)
        m_engine->release();
}

// Needs a valid m_currentIndex. The index may be unchanged: single loop and a list of one file
// start the same file over this way.
void AudioPlayer::changeItem()
{
    emit itemChanged();
    m_presenter->restart();
    emit menusChanged();
    updateSession();
    if (!isOpen() || !m_engine)
        return;
    m_engine->open(m_medias.at(m_currentIndex)->location(), requestHeaders());
}

void AudioPlayer::next()
{
    if (m_medias.isEmpty())
        return;
    // Wraps at the end: of three files, index 2 is followed by 0.
    m_currentIndex = m_currentIndex >= m_medias.size() - 1 ? 0 : m_currentIndex + 1;
    changeItem();
}

void AudioPlayer::previous()
{
    if (m_medias.isEmpty())
        return;
    // Wraps at the start: of three files, index 0 goes back to 2.
    m_currentIndex = m_currentIndex <= 0 ? int(m_medias.size()) - 1 : m_currentIndex - 1;
    changeItem();
}

void AudioPlayer::togglePlay()
{
    m_presenter->togglePlay();
}

void AudioPlayer::onCompleted()
{
    // Nothing clears m_failed again, so after one error neither the list nor single loop goes on
    // by itself; next, previous and the song list still work.
    if (m_failed)
        return;
    if (m_loopMode == LoopMode::Single)
        changeItem();
    else
        next();
}

void AudioPlayer::onError(const QString &message)
{
    // Set before the early return, so an error without a message stops the automatic advance as
    // well.
    m_failed = true;
    if (message.isEmpty() || !isOpen())
        return;
    // The engine's reason is its own, untranslated.
    context().toast(tr("\"%1\" could not be played: %2").arg(title(), message));
}

void AudioPlayer::beginSlide()
{
    m_presenter->beginSlide();
}

void AudioPlayer::slideTo(double value)
{
    m_presenter->slideTo(value);
}

void AudioPlayer::endSlide(double value)
{
    m_presenter->endSlide(value);
}

void AudioPlayer::stepSeek(int direction)
{
    // Only the sign of the direction counts, and 0 steps forward.
    m_presenter->stepBy(direction < 0 ? -10 : 10);
}

PlayerMenu AudioPlayer::menu(Menu which) const
{
    if (which == SongList) {
        QStringList names;
        for (int i = 0; i < m_medias.size(); ++i)
            names.append(QString::number(i + 1) + QLatin1Char(' ') + m_medias.at(i)->displayName());
        return PlayerMenu::make(tr("List", "song list menu"), names, m_currentIndex);
    }
    // The order of the entries is what chooseMenuEntry relies on: 0 is the list, 1 the single
    // file.
    return PlayerMenu::make(tr("Loop"), {tr("List", "loop mode"), tr("Single", "loop mode")}, m_loopMode == LoopMode::Single ? 1 : 0);
}

QVariantList AudioPlayer::menuList() const
{
    return {menu(SongList).toVariant(), menu(Loop).toVariant()};
}

void AudioPlayer::showMenu(int which)
{
    if (m_presenter->showMenu(which, MenuCount))
        emit focusWanted(1);
}

void AudioPlayer::closeMenu()
{
    if (m_presenter->closeMenu())
        emit focusWanted(2);
}

void AudioPlayer::chooseMenuEntry(int which, int entry)
{
    // Closed before the entry is looked at, so choosing the song already playing just closes the
    // menu and does not restart it.
    closeMenu();
    if (which == SongList) {
        if (entry >= 0 && entry < m_medias.size() && entry != m_currentIndex) {
            m_currentIndex = entry;
            changeItem();
        }
    } else if (which == Loop && (entry == 0 || entry == 1)) {
        m_loopMode = entry == 1 ? LoopMode::Single : LoopMode::List;
        emit menusChanged();
    }
}

void AudioPlayer::leave()
{
    close();
}

bool AudioPlayer::handleAction(Action action)
{
    // The presenter has the first say. False at the end of this method leaves the action to the
    // frame.
    if (m_presenter->handleAction(action))
        return true;
    switch (action) {
    case InputAction::PlayPause: togglePlay(); return true;
    case InputAction::Next:
    case InputAction::ChannelDown: next(); return true;
    case InputAction::Previous:
    case InputAction::ChannelUp: previous(); return true;
    case InputAction::Stop: leave(); return true;
    case InputAction::Back:
        if (m_presenter->openMenu() < 0)
            return false; // the frame's: leave the player
        closeMenu();
        return true;
    case InputAction::Left:
    case InputAction::Right:
        if (m_presenter->openMenu() >= 0)
            return true; // the open list keeps the focus
        break;
    default: break;
    }
    // Not into the title bar, not onto the window buttons.
    return FocusWithin::arrow(m_controlsItem, action);
}

void AudioPlayer::setControlsItem(QQuickItem *item)
{
    if (m_controlsItem == item)
        return;
    m_controlsItem = item;
    emit controlsItemChanged();
}

void AudioPlayer::updateSession()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_medias.size())
        return;
    // The track's id is its index in the list. The length goes out in microseconds, so 215 s
    // becomes 215000000.
    const ItemPtr &item = m_medias.at(m_currentIndex);
    m_session->setTrack({QString::number(m_currentIndex), item->displayName(), {}, {}, item->location(),
                         qint64(m_presenter->engineDurationSeconds()) * 1000000});
    // Both directions are open as soon as there are two files, because next and previous wrap
    // around.
    m_session->setNavigation(m_medias.size() > 1, m_medias.size() > 1);
}
