#include "files/players/FileVideoPlayer.h"

#include "files/players/FocusWithin.h"
#include "files/players/SessionRequests.h"
#include "files/players/SubtitleFetch.h"
#include "platform/media/PlayerHeaders.h"
#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisService.h"
#include "platform/window/WindowControl.h"
#include "tool/Clock.h"
#include "tool/Formatters.h"

#include <QCoreApplication>
#include <cmath>

namespace {

QString formatSeconds(qint64 seconds)
{
    return durationFomat(seconds * 1000000LL);
}

const QString kCustomLanguage = QStringLiteral("custom");

} // namespace

QString FileVideoPlayer::TrackEntry::label() const
{
    if (!title.isEmpty())
        return title;
    if (!language.isEmpty())
        return language;
    return id;
}

FileVideoPlayer::FileVideoPlayer(const ScreenContext &context, const PlayerArgs &args, QObject *parent)
    : Screen(context, QStringLiteral("files/players/FileVideoPlayerView.qml"), false, parent)
    , m_engine(context.newEngine(this))
    , m_medias(args.medias)
    , m_current(args.media())
    , m_currentIndex(args.startIndex)
    , m_credential(args.credential)
    , m_overlayIdle(context.time(), this, [this] {
        if (isOpen() && m_overlayVisible && m_openMenu < 0 && !m_sliding) {
            setOverlayVisible(false);
            requestFocus(FocusArea::Video);
        }
    })
    , m_seekDebounce(context.time(), this, [this](int target) { performSeek(target); })
    , m_session(new MediaSession(this))
{
    m_http.options().receiveTimeoutMs = 15000;
    connectSessionRequests(m_session, this, {
        [this] { return m_playing; }, [this] { togglePlay(); }, [this] { leave(); },
        [this] { handleAction(InputAction::Next); }, [this] { handleAction(InputAction::Previous); },
        [this] { return m_positionSeconds; },
        [this](int seconds) { requestSeek(qMin(seconds, qMax(0, m_durationSeconds))); }});
}

FileVideoPlayer::~FileVideoPlayer() = default;

QString FileVideoPlayer::title() const
{
    return m_current ? m_current->displayName() : QString();
}

MediaHeaders FileVideoPlayer::requestHeaders() const
{
    return PlayerHeaders::withCredential(m_credential);
}

HttpHeaders FileVideoPlayer::subtitleHeaders() const
{
    return {{QByteArrayLiteral("Authorization"), QByteArrayLiteral("Basic ") + m_credential.toUtf8()}};
}

void FileVideoPlayer::opened()
{
    // The desktop's media keys and applets reach the player through the session bus.
    MprisService::publish(m_session);
    if (!m_engine || !m_current) {
        setReady(true);
        return;
    }
    connect(m_engine, &MediaEngine::completedChanged, this, [this](bool completed) {
        if (completed)
            itemCompleted();
    });
    connect(m_engine, &MediaEngine::positionChanged, this, &FileVideoPlayer::onPosition);
    connect(m_engine, &MediaEngine::playingChanged, m_session, &MediaSession::setPlaying);
    startItem(true);
}

void FileVideoPlayer::closing()
{
    if (m_engine)
        m_engine->release();
}

void FileVideoPlayer::prepareItem(bool, std::function<void()> go)
{
    go();
}

void FileVideoPlayer::startItem(bool firstOpen)
{
    updateSession();
    const int generation = ++m_openGeneration;
    prepareItem(firstOpen, [this, firstOpen, generation] {
        if (isOpen() && m_engine && generation == m_openGeneration)
            openCurrent(firstOpen, generation);
    });
}

void FileVideoPlayer::openCurrent(bool firstOpen, int generation)
{
    if (m_current->location().isEmpty()) {
        setReady(true);
        return;
    }
    const QString firstSubtitle = m_current->subtitles.isEmpty() ? QString() : m_current->subtitles.first().url;
    if (!firstOpen) {
        // The next item opens without waiting; a subtitle given now is added once it is in.
        m_engine->open(m_current->location(), requestHeaders());
        requestFocus(FocusArea::Video);
        itemStarted();
        if (!firstSubtitle.isEmpty())
            loadExternalSubtitle(firstSubtitle);
        scheduleTrackCollection(true);
        return;
    }
    m_engine->open(m_current->location(), requestHeaders(), m_startPositionMs, [this, generation, firstSubtitle](bool) {
        if (!isOpen() || generation != m_openGeneration)
            return;
        setReady(true);
        requestFocus(FocusArea::Video);
        itemStarted();
        if (!firstSubtitle.isEmpty())
            loadExternalSubtitle(firstSubtitle);
        scheduleTrackCollection(false);
    });
}

void FileVideoPlayer::changeItem(int index)
{
    if (index < 0 || index >= m_medias.size() || !m_engine)
        return;
    m_currentIndex = index;
    m_current = m_medias.at(index);
    m_positionSeconds = 0;
    m_durationSeconds = 0;
    m_progress = 0.0;
    m_positionText = m_durationText = QStringLiteral("00:00");
    // Opening starts playback, so the button must not keep showing a pause from before.
    m_playing = true;
    emit itemChanged();
    emit positionShown();
    emit playingChanged();
    emit menusChanged();
    startItem(false);
}

void FileVideoPlayer::itemCompleted()
{
    if (m_medias.size() > 1 && m_currentIndex < m_medias.size() - 1)
        changeItem(m_currentIndex + 1);
    else
        leave();
}

void FileVideoPlayer::loadExternalSubtitle(const QString &location)
{
    QString title;
    for (const JSubtitle &subtitle : std::as_const(m_current->subtitles)) {
        if (subtitle.url == location)
            title = subtitle.title;
    }
    if (!SubtitleFetch::isRemote(location)) {
        m_engine->setSubtitleFile(location, title);
        return;
    }
    SubtitleFetch::fetch(m_http, location, subtitleHeaders(), this,
                         [this, title](SubtitleFetch::Outcome outcome, const QString &text) {
        if (!isOpen() || !m_engine)
            return;
        if (outcome == SubtitleFetch::Outcome::Failed) {
            m_selectedSubtitle = 0;
            emit menusChanged();
            return;
        }
        if (outcome == SubtitleFetch::Outcome::Text && !text.isEmpty())
            m_engine->setSubtitleText(text, title);
    });
}

void FileVideoPlayer::scheduleTrackCollection(bool afterChange)
{
    context().time().callLater(2000, this, [this, afterChange] {
        if (isOpen() && m_engine)
            collectTracks(afterChange);
    });
}

void FileVideoPlayer::collectTracks(bool afterChange)
{
    if (afterChange) {
        m_subtitles.clear();
        m_audios.clear();
    }
    m_selectedSubtitle = 0;
    m_selectedAudio = 0;
    // Subtitles added from files or text stand in the list once, as the item's own entries.
    const auto entries = [](const QList<MediaTrack> &tracks) {
        QList<TrackEntry> out;
        for (const MediaTrack &track : tracks) {
            if (track.id == QLatin1String("auto") || track.id == QLatin1String("no") || track.external)
                continue;
            out.append({track.id, track.title, track.language});
        }
        return out;
    };
    m_audios = entries(m_engine->audioTracks());
    m_subtitles = entries(m_engine->subtitleTracks());
    if (!m_current->subtitles.isEmpty()) {
        m_selectedSubtitle = int(m_subtitles.size());
        for (const JSubtitle &subtitle : std::as_const(m_current->subtitles))
            m_subtitles.append({subtitle.url, subtitle.title, kCustomLanguage});
    }
    emit menusChanged();
}

int FileVideoPlayer::engineDurationSeconds() const
{
    return m_engine ? int(m_engine->duration() / 1000) : 0;
}

void FileVideoPlayer::onPosition(qint64 ms)
{
    const int seconds = int(ms / 1000);
    if (seconds <= 0 || m_seeking)
        return;
    m_positionSeconds = seconds;
    m_durationSeconds = engineDurationSeconds();
    m_positionText = durationFomat(ms * 1000);
    m_durationText = formatSeconds(m_durationSeconds);
    m_progress = m_durationSeconds > 0 ? qBound(0.0, double(seconds) / m_durationSeconds, 1.0) : 0.0;
    m_session->setPosition(ms * 1000);
    if (m_session->track().lengthUs != qint64(m_durationSeconds) * 1000000)
        updateSession();
    if (m_overlayVisible && !covered())
        emit positionShown();
}

void FileVideoPlayer::showPositionFor(int seconds)
{
    m_positionSeconds = seconds;
    m_positionText = formatSeconds(seconds);
    m_progress = m_durationSeconds > 0 ? qBound(0.0, double(seconds) / m_durationSeconds, 1.0) : 0.0;
    emit positionShown();
}

void FileVideoPlayer::seekForward()
{
    // Before the first position report the engine may already know the length.
    if (m_durationSeconds <= 0)
        m_durationSeconds = engineDurationSeconds();
    int target = m_positionSeconds + 15;
    if (target >= m_durationSeconds)
        target = m_durationSeconds - 3;
    target = qMax(0, target);
    m_seeking = true;
    showPositionFor(target);
    requestSeek(target);
}

void FileVideoPlayer::seekBackward()
{
    const int target = m_positionSeconds <= 15 ? 0 : m_positionSeconds - 15;
    m_seeking = true;
    showPositionFor(target);
    requestSeek(target);
}

void FileVideoPlayer::beginSlide()
{
    m_seeking = true;
    m_sliding = true;
}

void FileVideoPlayer::slideTo(double value)
{
    m_progress = qBound(0.0, value, 1.0);
    emit positionShown();
}

void FileVideoPlayer::endSlide(double value)
{
    const int target = int(std::lround(engineDurationSeconds() * qBound(0.0, value, 1.0)));
    m_seeking = true;
    m_sliding = false;
    restartOverlayIdle();
    m_positionSeconds = target;
    m_positionText = formatSeconds(target);
    m_progress = qBound(0.0, value, 1.0);
    emit positionShown();
    requestSeek(target);
}

void FileVideoPlayer::requestSeek(int target)
{
    m_seeking = true;
    restartOverlayIdle();
    m_seekDebounce.request(target);
}

void FileVideoPlayer::performSeek(int target)
{
    if (!isOpen() || !m_engine)
        return;
    m_engine->seekTo(target, [this, target](bool) {
        // Cleared whatever the outcome: a seek that could not happen must not freeze the slider.
        m_seeking = false;
        m_session->announceSeek(qint64(target) * 1000000);
    });
}

void FileVideoPlayer::togglePlay()
{
    if (!m_engine)
        return;
    if (m_playing)
        m_engine->pause();
    else
        m_engine->play();
    m_playing = !m_playing;
    emit playingChanged();
}

void FileVideoPlayer::setOverlayVisible(bool visible)
{
    if (m_openMenu >= 0) {
        m_openMenu = -1;
        emit openMenuChanged();
    }
    if (visible == m_overlayVisible)
        return;
    m_overlayVisible = visible;
    emit overlayChanged();
    applySubtitleClearance();
    restartOverlayIdle();
    if (visible && m_durationSeconds <= 0 && engineDurationSeconds() > 0) {
        m_durationSeconds = engineDurationSeconds();
        m_durationText = formatSeconds(m_durationSeconds);
    }
    if (visible)
        emit positionShown();
}

void FileVideoPlayer::setOverlayBand(double share)
{
    share = qBound(0.0, share, 1.0);
    if (qFuzzyCompare(1.0 + share, 1.0 + m_overlayBand))
        return;
    m_overlayBand = share;
    emit overlayBandChanged();
    applySubtitleClearance();
}

void FileVideoPlayer::setOverlayItem(QQuickItem *item)
{
    if (m_overlayItem == item)
        return;
    m_overlayItem = item;
    emit overlayItemChanged();
}

void FileVideoPlayer::applySubtitleClearance()
{
    if (m_engine)
        m_engine->setSubtitleClearance(m_overlayVisible ? m_overlayBand : 0.0);
}

void FileVideoPlayer::restartOverlayIdle()
{
    if (m_overlayVisible)
        m_overlayIdle.restart();
}

void FileVideoPlayer::toggleOverlay()
{
    setOverlayVisible(!m_overlayVisible);
    // The focus goes where the user can see it: the first control of a shown overlay, the
    // picture once it is gone.
    requestFocus(m_overlayVisible ? FocusArea::PlayPause : FocusArea::Video);
}

PlayerMenu FileVideoPlayer::menu(Menu which) const
{
    const auto labels = [](const QList<TrackEntry> &entries) {
        QStringList out;
        for (const TrackEntry &entry : entries)
            out.append(entry.label());
        return out;
    };
    switch (which) {
    case Episodes: {
        QStringList names;
        for (int i = 0; i < m_medias.size(); ++i)
            names.append(QString::number(i + 1) + QLatin1Char(' ') + m_medias.at(i)->displayName());
        return PlayerMenu::make(tr("Episodes"), names, m_currentIndex);
    }
    case Resolution: return PlayerMenu::make(tr("Resolution"), m_resolutionNames, 0);
    case Speed: {
        QStringList names;
        int selected = 0;
        for (int i = 0; i < m_speeds.size(); ++i) {
            names.append(QString::number(m_speeds.at(i), 'f', 1) + QLatin1Char('x'));
            if (qFuzzyCompare(m_speeds.at(i), m_speed))
                selected = i;
        }
        return PlayerMenu::make(tr("Speed"), names, selected);
    }
    case Subtitles: return PlayerMenu::make(tr("Subtitles"), labels(m_subtitles), m_selectedSubtitle);
    case Audio: return PlayerMenu::make(tr("Audios"), labels(m_audios), m_selectedAudio);
    case PassThrough: return PlayerMenu::make(tr("PassThrough"), {QStringLiteral("auto")}, 0);
    case MenuCount: break;
    }
    return {};
}

QVariantList FileVideoPlayer::menuList() const
{
    QVariantList out;
    for (int i = 0; i < MenuCount; ++i)
        out.append(menu(Menu(i)).toVariant());
    return out;
}

void FileVideoPlayer::showMenu(int which)
{
    if (which < 0 || which >= MenuCount)
        return;
    m_openMenu = which;
    emit openMenuChanged();
    requestFocus(FocusArea::MenuList);
}

void FileVideoPlayer::closeMenu()
{
    if (m_openMenu < 0)
        return;
    m_openMenu = -1;
    emit openMenuChanged();
    requestFocus(FocusArea::MenuButton);
    restartOverlayIdle();
}

void FileVideoPlayer::chooseMenuEntry(int which, int entry)
{
    const PlayerMenu chosen = menu(Menu(which));
    if (!chosen.placeholder && entry >= 0 && entry < chosen.entries.size() && entry != chosen.selected) {
        switch (Menu(which)) {
        case Episodes: changeItem(entry); break;
        case Speed:
            m_speed = m_speeds.at(entry);
            if (m_engine)
                m_engine->setRate(m_speed);
            break;
        case Subtitles: {
            m_selectedSubtitle = entry;
            const TrackEntry &track = m_subtitles.at(entry);
            if (track.language == kCustomLanguage)
                loadExternalSubtitle(track.id);
            else if (m_engine)
                m_engine->setSubtitleTrack(track.id);
            break;
        }
        case Audio:
            m_selectedAudio = entry;
            if (m_engine)
                m_engine->setAudioTrack(m_audios.at(entry).id);
            break;
        default: break;
        }
        emit menusChanged();
    }
    setOverlayVisible(false);
    requestFocus(FocusArea::Video);
}

void FileVideoPlayer::toggleFullScreen()
{
    if (WindowControl *window = context().window)
        window->setFullScreen(!window->isFullScreen());
    setOverlayVisible(false);
    requestFocus(FocusArea::Video);
}

void FileVideoPlayer::leave()
{
    close();
}

bool FileVideoPlayer::requestBack()
{
    if (!m_overlayVisible)
        return true;
    setOverlayVisible(false);
    requestFocus(FocusArea::Video);
    return false;
}

bool FileVideoPlayer::handleAction(Action action)
{
    restartOverlayIdle();
    switch (action) {
    case InputAction::FullScreen: return false; // the frame's
    case InputAction::PlayPause: togglePlay(); return true;
    case InputAction::Stop: leave(); return true;
    case InputAction::Next:
    case InputAction::ChannelDown:
        if (m_currentIndex < m_medias.size() - 1)
            changeItem(m_currentIndex + 1);
        return true;
    case InputAction::Previous:
    case InputAction::ChannelUp:
        if (m_currentIndex > 0)
            changeItem(m_currentIndex - 1);
        return true;
    case InputAction::Back:
        // Back closes what is open, one layer at a time: the menu, the overlay, full screen,
        // then the player.
        if (m_openMenu >= 0)
            closeMenu();
        else if (requestBack()) {
            if (!context().window || !context().window->leaveFullScreen())
                leave();
        }
        return true;
    default: break;
    }
    if (m_openMenu >= 0)
        return action == InputAction::Left || action == InputAction::Right; // stay in the list
    if (m_overlayVisible) {
        // Arrows never leave the overlay: not into the title bar, not onto the window
        // buttons. Anything else the frame presses on the focused control.
        return FocusWithin::arrow(m_overlayItem, action);
    }
    switch (action) {
    case InputAction::Left:
        seekBackward();
        setOverlayVisible(true);
        requestFocus(FocusArea::Slider);
        return true;
    case InputAction::Right:
        seekForward();
        setOverlayVisible(true);
        requestFocus(FocusArea::Slider);
        return true;
    case InputAction::Select:
    case InputAction::SelectHeld:
    case InputAction::Menu:
    case InputAction::Up:
    case InputAction::Down:
        toggleOverlay();
        return true;
    default: return false;
    }
}

void FileVideoPlayer::updateSession()
{
    if (!m_current)
        return;
    m_session->setTrack({QString::number(m_currentIndex), m_current->displayName(), {}, {}, m_current->location(),
                         qint64(m_durationSeconds) * 1000000});
    m_session->setNavigation(m_currentIndex < m_medias.size() - 1, m_currentIndex > 0);
}
