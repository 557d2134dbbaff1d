/*
 * Plays a list of audio items through one media engine, wrapping around at both ends. View calls,
 * key actions and the desktop session's requests end in the same methods, and every change of item
 * goes through changeItem(), which resets the shown times and opens the item at m_currentIndex.
 * Engine position reports travel through onPosition() to the view and the session, but are dropped
 * while m_seeking is set. Seeks show their target first and reach the engine a little later
 * through seekLater().
 */
#include "files/players/AudioPlayer.h"

#include "files/players/FocusWithin.h"
#include "files/players/SessionRequests.h"
#include "platform/media/PlayerHeaders.h"
#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisService.h"
#include "tool/Clock.h"
#include "tool/Formatters.h"

#include <cmath>

AudioPlayer::AudioPlayer(const ScreenContext &context, const PlayerArgs &args, QObject *parent)
    : Screen(context, QStringLiteral("files/players/AudioPlayerView.qml"), false, parent)
    , m_engine(context.newEngine(this))
    , m_medias(args.medias)
    , m_currentIndex(args.startIndex)
    , m_credential(args.credential)
    , m_session(new MediaSession(this))
{
    // The callbacks are passed by position: playing state, toggle, stop, next, previous, current
    // position, seek. Swapping two of the same signature still compiles but crosses the desktop's
    // controls.
    connectSessionRequests(m_session, this, {
        [this] { return m_playing; }, [this] { togglePlay(); }, [this] { leave(); }, [this] { next(); },
        [this] { previous(); }, [this] { return m_positionSeconds; }, [this](int seconds) { seekLater(seconds); }});
}

AudioPlayer::~AudioPlayer() = default;

QString AudioPlayer::title() const
{
    // The start index comes unchecked from the arguments, so an index outside the list gives an
    // empty title.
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
    // With nothing to play the screen still has to report ready, and no engine signal is
    // connected.
    if (!m_engine || m_currentIndex < 0 || m_currentIndex >= m_medias.size()) {
        setReady(true);
        return;
    }
    // Connected before open(), so that no report about the first item is missed.
    connect(m_engine, &MediaEngine::errorOccurred, this, &AudioPlayer::onError);
    connect(m_engine, &MediaEngine::positionChanged, this, &AudioPlayer::onPosition);
    connect(m_engine, &MediaEngine::completedChanged, this, [this](bool completed) {
        if (completed)
            onCompleted();
    });
    connect(m_engine, &MediaEngine::playingChanged, m_session, &MediaSession::setPlaying);
    updateSession();
    // The callback ignores the result, so the screen becomes ready after a failed open too. It may
    // run after the screen has closed, hence the isOpen() check.
    m_engine->open(m_medias.at(m_currentIndex)->location(), requestHeaders(), std::nullopt, [this](bool) {
        if (!isOpen())
            return;
        setReady(true);
        emit focusWanted(0);
    });
}

void AudioPlayer::closing()
{
    if (m_engine)
        m_engine->release();
}

void AudioPlayer::changeItem()
{
    // The fields are reset before the signals go out, because the view reads them again on each
    // signal. menusChanged() is among them because the song list carries the current index.
    m_progress = 0.0;
    m_positionSeconds = 0;
    m_positionText = m_durationText = QStringLiteral("00:00");
    emit itemChanged();
    emit positionShown();
    emit menusChanged();
    updateSession();
    if (!isOpen() || !m_engine)
        return;
    // Set even after a pause, since the new item starts playing and the button has to match.
    m_playing = true;
    emit playingChanged();
    m_engine->open(m_medias.at(m_currentIndex)->location(), requestHeaders());
}

void AudioPlayer::next()
{
    if (m_medias.isEmpty())
        return;
    // In a list of three, index 2 goes to 0. A list of one stays at 0 and opens the same item
    // again.
    m_currentIndex = m_currentIndex >= m_medias.size() - 1 ? 0 : m_currentIndex + 1;
    changeItem();
}

void AudioPlayer::previous()
{
    if (m_medias.isEmpty())
        return;
    // In a list of three, index 0 goes to 2.
    m_currentIndex = m_currentIndex <= 0 ? int(m_medias.size()) - 1 : m_currentIndex - 1;
    changeItem();
}

void AudioPlayer::togglePlay()
{
    if (!m_engine)
        return;
    if (m_playing)
        m_engine->pause();
    else
        m_engine->play();
    if (!isOpen())
        return;
    // The view's play state is this flag, flipped here; the engine's own playingChanged signal
    // feeds only the session.
    m_playing = !m_playing;
    emit playingChanged();
}

int AudioPlayer::engineDurationSeconds() const
{
    // The engine counts in milliseconds and the fraction is cut: 215500 gives 215. Without an
    // engine the length is 0, which callers treat as unknown.
    return m_engine ? int(m_engine->duration() / 1000) : 0;
}

void AudioPlayer::onPosition(qint64 ms)
{
    const int seconds = int(ms / 1000);
    // Reports below one full second are skipped (999 ms gives 0). During a slide or a pending seek
    // they would pull the slider back to the old position.
    if (seconds <= 0 || m_seeking)
        return;
    const int duration = engineDurationSeconds();
    m_positionSeconds = seconds;
    // The formatter takes microseconds, so milliseconds are multiplied by 1000 and seconds by
    // 1000000.
    m_positionText = durationFomat(ms * 1000);
    m_durationText = durationFomat(qint64(duration) * 1000000);
    m_progress = duration > 0 ? double(seconds) / duration : 0.0;
    if (m_progress > 1.0)
        m_progress = 0.0;
    m_session->setPosition(ms * 1000);
    // The engine may learn the length only after the open, so the track is published again once
    // the length differs from the one the session holds.
    if (m_session->track().lengthUs != qint64(duration) * 1000000)
        updateSession();
    if (isOpen())
        emit positionShown();
}

void AudioPlayer::onCompleted()
{
    // After an error a completed signal must not start another item.
    if (m_failed)
        return;
    // Single loop opens the same index again instead of seeking to the start.
    if (m_loopMode == LoopMode::Single)
        changeItem();
    else
        next();
}

void AudioPlayer::onError(const QString &message)
{
    m_failed = true;
    if (!message.isEmpty() && isOpen())
        context().toast(tr("error"));
}

void AudioPlayer::beginSlide()
{
    // Holds back onPosition() while the user drags; the flag is cleared when the seek begun by
    // endSlide() has been answered.
    m_seeking = true;
}

void AudioPlayer::slideTo(double value)
{
    // Moves only the bar. The time text and the engine wait for endSlide().
    m_progress = qBound(0.0, value, 1.0);
    emit positionShown();
}

void AudioPlayer::endSlide(double value)
{
    // The slider's share becomes whole seconds: 0.25 of 181 s is 45.25, rounded to 45.
    const int target = int(std::lround(engineDurationSeconds() * qBound(0.0, value, 1.0)));
    m_progress = qBound(0.0, value, 1.0);
    seekLater(target);
}

void AudioPlayer::stepSeek(int direction)
{
    const int duration = engineDurationSeconds();
    if (duration <= 0)
        return;
    // The target stays inside the file: from 4 s a step back gives 0, and from 175 s of 180 a step
    // forward gives 180.
    const int target = qBound(0, m_positionSeconds + (direction < 0 ? -10 : 10), duration);
    m_progress = double(target) / duration;
    seekLater(target);
}

void AudioPlayer::seekLater(int target)
{
    // The target is shown at once, and m_seeking stays set until the engine answers, so reports of
    // the old position cannot overwrite it in between.
    m_seeking = true;
    m_positionSeconds = target;
    m_positionText = durationFomat(qint64(target) * 1000000);
    emit positionShown();
    context().time().callLater(100, this, [this, target] {
        if (!isOpen() || !m_engine)
            return;
        m_engine->seekTo(target, [this, target](bool) {
            m_seeking = false;
            m_session->announceSeek(qint64(target) * 1000000);
        });
    });
}

PlayerMenu AudioPlayer::menu(Menu which) const
{
    if (which == SongList) {
        QStringList names;
        for (int i = 0; i < m_medias.size(); ++i)
            names.append(QString::number(i + 1) + QLatin1Char(' ') + m_medias.at(i)->displayName());
        return PlayerMenu::make(tr("List", "song list menu"), names, m_currentIndex);
    }
    return PlayerMenu::make(tr("Loop"), {tr("List", "loop mode"), tr("Single", "loop mode")}, m_loopMode == LoopMode::Single ? 1 : 0);
}

QVariantList AudioPlayer::menuList() const
{
    return {menu(SongList).toVariant(), menu(Loop).toVariant()};
}

void AudioPlayer::showMenu(int which)
{
    if (which < 0 || which >= MenuCount)
        return;
    m_openMenu = which;
    emit openMenuChanged();
    emit focusWanted(1);
}

void AudioPlayer::closeMenu()
{
    // Does nothing without an open menu, so chooseMenuEntry() can call it unconditionally.
    if (m_openMenu < 0)
        return;
    m_openMenu = -1;
    emit openMenuChanged();
    emit focusWanted(2);
}

void AudioPlayer::chooseMenuEntry(int which, int entry)
{
    closeMenu();
    if (which == SongList) {
        // Choosing the song that is already current only closes the menu and does not restart it.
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
    switch (action) {
    case InputAction::PlayPause: togglePlay(); return true;
    case InputAction::Next:
    case InputAction::ChannelDown: next(); return true;
    case InputAction::Previous:
    case InputAction::ChannelUp: previous(); return true;
    case InputAction::Stop: leave(); return true;
    case InputAction::Back:
        if (m_openMenu < 0)
            return false; // the frame's: leave the player
        closeMenu();
        return true;
    case InputAction::Left:
    case InputAction::Right:
        if (m_openMenu >= 0)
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
    const ItemPtr &item = m_medias.at(m_currentIndex);
    // The list index serves as the track id. The length is 0 until the engine knows it;
    // onPosition() then calls this again.
    m_session->setTrack({QString::number(m_currentIndex), item->displayName(), {}, {}, item->location(),
                         qint64(engineDurationSeconds()) * 1000000});
    // The list wraps, so with two or more items both directions are available at any index.
    m_session->setNavigation(m_medias.size() > 1, m_medias.size() > 1);
}
