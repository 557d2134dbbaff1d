/*
 * Plays a list of videos with their subtitles, under an overlay of controls that hides when left
 * idle. The first item and every later one take the same path, from startItem through prepareItem
 * to openCurrent, and a generation counter drops the steps of an open that a newer one has
 * overtaken. The presenter keeps the position, tracks and open menu, while this code decides on
 * the overlay, the focus and the item that follows. An action is offered to the presenter first,
 * then to the player's own keys, and what is left depends on whether a menu, the overlay or the
 * bare picture is in front.
 */
#include "files/players/FileVideoPlayer.h"

#include "files/players/FocusWithin.h"
#include "files/players/SessionRequests.h"
#include "files/players/SubtitleFetch.h"
#include "platform/media/PlayerHeaders.h"
#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisService.h"
#include "platform/window/WindowControl.h"
#include "tool/Clock.h"

#include <QCoreApplication>

FileVideoPlayer::FileVideoPlayer(const ScreenContext &context, const PlayerArgs &args, QObject *parent)
    : Screen(context, QStringLiteral("files/players/FileVideoPlayerView.qml"), false, parent)
    , m_engine(context.newEngine(this))
    , m_medias(args.medias)
    , m_current(args.media())
    , m_currentIndex(args.startIndex)
    , m_credential(args.credential)
    , m_overlayIdle(context.time(), this, [this] {
        // An open menu or a slider being dragged keeps the overlay up. The timer is not started
        // again here; the next action, a seek or the closing of the menu does that.
        if (isOpen() && m_overlayVisible && m_presenter->openMenu() < 0 && !m_presenter->sliding()) {
            setOverlayVisible(false);
            requestFocus(FocusArea::Video);
        }
    })
    , m_presenter(new PlaybackPresenter(m_engine, context.time(), PlaybackRules::video(), this))
    , m_session(new MediaSession(this))
{
    // Applies to the subtitles fetched in loadExternalSubtitle; the video itself is loaded by the
    // engine.
    m_http.options().receiveTimeoutMs = 15000;
    m_presenter->setSession(m_session);
    // With the overlay hidden, the presenter counts as not shown, which is why setOverlayVisible
    // calls showAgain when the overlay returns.
    m_presenter->setShownWhen([this] { return m_overlayVisible && !covered(); });
    // Reads m_current at the time of the call, so after a change of item the presenter gets the
    // new item's subtitles.
    m_presenter->setExternalSubtitles([this] {
        QList<TrackChoice> out;
        for (const JSubtitle &subtitle : std::as_const(m_current->subtitles))
            out.append(TrackChoice::externalSubtitle(subtitle.url, subtitle.title));
        return out;
    });
    connect(m_presenter, &PlaybackPresenter::tracksChanged, this, &FileVideoPlayer::menusChanged);
    connect(m_presenter, &PlaybackPresenter::openMenuChanged, this, &FileVideoPlayer::openMenuChanged);
    connect(m_presenter, &PlaybackPresenter::seekRequested, this, &FileVideoPlayer::restartOverlayIdle);
    connect(m_presenter, &PlaybackPresenter::lengthChanged, this, &FileVideoPlayer::updateSession);
    connect(m_presenter, &PlaybackPresenter::externalSubtitleChosen, this, &FileVideoPlayer::loadExternalSubtitle);
    connect(m_presenter, &PlaybackPresenter::announced, this, [this](const QString &text) { this->context().toast(text); });
    // Next and previous go through handleAction rather than changeItem, so they stop at the ends
    // of the list as the keys do.
    connectSessionRequests(m_session, this, {
        [this] { return m_presenter->playing(); }, [this] { togglePlay(); }, [this] { leave(); },
        [this] { handleAction(InputAction::Next); }, [this] { handleAction(InputAction::Previous); },
        [this] { return m_presenter->positionSeconds(); },
        [this](int seconds) { m_presenter->seekTo(seconds); }});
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
    // The credential is inserted as it stands, so it must already be in the encoded form that a
    // Basic header carries.
    return {{QByteArrayLiteral("Authorization"), QByteArrayLiteral("Basic ") + m_credential.toUtf8()}};
}

void FileVideoPlayer::opened()
{
    // The desktop's media keys and applets reach the player through the session bus.
    MprisService::publish(m_session);
    // Without an engine or an item the screen only reports ready, and the end of an item is never
    // listened for.
    if (!m_engine || !m_current) {
        setReady(true);
        return;
    }
    connect(m_presenter, &PlaybackPresenter::itemEnded, this, &FileVideoPlayer::itemCompleted);
    startItem(true);
}

void FileVideoPlayer::closing()
{
    // The presenter works on the same engine, so it is ended before the engine is released.
    m_presenter->end();
    if (m_engine)
        m_engine->release();
}

// Goes on at once. The caller also copes with a later call of go, since it checks the screen, the
// engine and the generation only when go runs.
void FileVideoPlayer::prepareItem(bool, std::function<void()> go)
{
    go();
}

void FileVideoPlayer::startItem(bool firstOpen)
{
    updateSession();
    // If an item starts as generation 5 and the user skips on before it has opened, the counter
    // stands at 6 and the callbacks holding 5 do nothing.
    const int generation = ++m_openGeneration;
    prepareItem(firstOpen, [this, firstOpen, generation] {
        if (isOpen() && m_engine && generation == m_openGeneration)
            openCurrent(firstOpen, generation);
    });
}

void FileVideoPlayer::openCurrent(bool firstOpen, int generation)
{
    // There is nothing to open, but the screen must still become ready.
    if (m_current->location().isEmpty()) {
        setReady(true);
        return;
    }
    // The item's first external subtitle is loaded without being asked for; the others wait in the
    // menu.
    const QString firstSubtitle = m_current->subtitles.isEmpty() ? QString() : m_current->subtitles.first().url;
    if (!firstOpen) {
        // The next item opens without waiting; a subtitle given now is added once it is in.
        m_engine->open(m_current->location(), requestHeaders());
        requestFocus(FocusArea::Video);
        itemStarted();
        if (!firstSubtitle.isEmpty())
            loadExternalSubtitle(firstSubtitle);
        m_presenter->collectTracksLater(true);
        return;
    }
    // Only the first open takes a start position and waits for the engine's answer. The result
    // itself is ignored, so the screen becomes ready after a failed open too.
    m_engine->open(m_current->location(), requestHeaders(), m_startPositionMs, [this, generation, firstSubtitle](bool) {
        if (!isOpen() || generation != m_openGeneration)
            return;
        setReady(true);
        requestFocus(FocusArea::Video);
        itemStarted();
        if (!firstSubtitle.isEmpty())
            loadExternalSubtitle(firstSubtitle);
        m_presenter->collectTracksLater(false);
    });
}

// An index outside the list is ignored. Index and item change together before itemChanged is
// emitted, so whoever reads the title then gets the new one, and the presenter is reset before
// startItem reads the duration for the session.
void FileVideoPlayer::changeItem(int index)
{
    if (index < 0 || index >= m_medias.size() || !m_engine)
        return;
    m_currentIndex = index;
    m_current = m_medias.at(index);
    emit itemChanged();
    m_presenter->restart();
    emit menusChanged();
    startItem(false);
}

void FileVideoPlayer::itemCompleted()
{
    // Unlike the audio player, the list does not wrap: of three videos, 0 and 1 lead on to the
    // next, and the end of 2 closes the player.
    if (m_medias.size() > 1 && m_currentIndex < m_medias.size() - 1)
        changeItem(m_currentIndex + 1);
    else
        leave();
}

void FileVideoPlayer::loadExternalSubtitle(const QString &location)
{
    // The title is looked up by address. It stays empty for an address the item does not list, and
    // the last match wins if two entries share one.
    QString title;
    for (const JSubtitle &subtitle : std::as_const(m_current->subtitles)) {
        if (subtitle.url == location)
            title = subtitle.title;
    }
    if (!SubtitleFetch::isRemote(location)) {
        m_engine->setSubtitleFile(location, title);
        return;
    }
    // The engine is given the fetched text rather than the address, because the request needs the
    // account's header.
    SubtitleFetch::fetch(m_http, location, subtitleHeaders(), this,
                         [this, title](SubtitleFetch::Outcome outcome, const QString &text) {
        // The answer may arrive after the screen was closed or the engine destroyed.
        if (!isOpen() || !m_engine)
            return;
        if (outcome == SubtitleFetch::Outcome::Failed) {
            // The menu must not go on marking a subtitle that was never loaded.
            m_presenter->resetSubtitleSelection();
            return;
        }
        if (outcome == SubtitleFetch::Outcome::Text && !text.isEmpty())
            m_engine->setSubtitleText(text, title);
    });
}

void FileVideoPlayer::seekForward()
{
    // A video steps by 15 s where the audio player steps by 10.
    m_presenter->stepBy(15);
}

void FileVideoPlayer::seekBackward()
{
    m_presenter->stepBy(-15);
}

void FileVideoPlayer::beginSlide()
{
    m_presenter->beginSlide();
}

void FileVideoPlayer::slideTo(double value)
{
    m_presenter->slideTo(value);
}

void FileVideoPlayer::endSlide(double value)
{
    m_presenter->endSlide(value);
}

void FileVideoPlayer::togglePlay()
{
    m_presenter->togglePlay();
}

void FileVideoPlayer::setOverlayVisible(bool visible)
{
    // An open menu closes even if the visibility stays the same. The presenter is called directly
    // because this class's closeMenu would send the focus to the menu's button, while the callers
    // here place it themselves.
    m_presenter->closeMenu();
    if (visible == m_overlayVisible)
        return;
    m_overlayVisible = visible;
    emit overlayChanged();
    // This and the idle timer read m_overlayVisible, so they come after it is set.
    applySubtitleClearance();
    restartOverlayIdle();
    if (visible)
        m_presenter->showAgain();
}

void FileVideoPlayer::setOverlayBand(double share)
{
    // The band is a share from 0 to 1; 1.4 is taken as 1.
    share = qBound(0.0, share, 1.0);
    // qFuzzyCompare compares relatively and is of no use close to 0, so both sides are moved up by
    // 1.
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
    // With a band of 0.25 the subtitles are given a clearance of 0.25 while the overlay shows, and
    // 0 once it is hidden.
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
            // If the current speed matches none of the entries, the first one stays marked.
            if (qFuzzyCompare(m_speeds.at(i), m_speed))
                selected = i;
        }
        return PlayerMenu::make(tr("Speed"), names, selected);
    }
    case Subtitles: return PlayerMenu::make(tr("Subtitles"), m_presenter->subtitleLabels(), m_presenter->selectedSubtitle());
    case Audio: return PlayerMenu::make(tr("Audios"), m_presenter->audioLabels(), m_presenter->selectedAudio());
    case PassThrough: return PlayerMenu::make(tr("PassThrough"), {QStringLiteral("auto")}, 0);
    case MenuCount: break;
    }
    return {};
}

QVariantList FileVideoPlayer::menuList() const
{
    // The position in this list equals the Menu value, the same number that showMenu and
    // chooseMenuEntry take.
    QVariantList out;
    for (int i = 0; i < MenuCount; ++i)
        out.append(menu(Menu(i)).toVariant());
    return out;
}

void FileVideoPlayer::showMenu(int which)
{
    if (m_presenter->showMenu(which, MenuCount))
        requestFocus(FocusArea::MenuList);
}

void FileVideoPlayer::closeMenu()
{
    // Stops here when the presenter closed nothing, so the focus is not pulled to a menu button
    // for no reason.
    if (!m_presenter->closeMenu())
        return;
    requestFocus(FocusArea::MenuButton);
    // The idle timer does nothing while a menu is open, so the overlay gets a fresh period once it
    // closes.
    restartOverlayIdle();
}

void FileVideoPlayer::chooseMenuEntry(int which, int entry)
{
    // The menu is built anew to check the entry against what it holds now. A placeholder, an entry
    // out of range and the one already selected change nothing.
    const PlayerMenu chosen = menu(Menu(which));
    if (!chosen.placeholder && entry >= 0 && entry < chosen.entries.size() && entry != chosen.selected) {
        switch (Menu(which)) {
        case Episodes: changeItem(entry); break;
        case Speed:
            // The entry is a valid index here, since the speed menu has one entry for each of
            // m_speeds.
            m_speed = m_speeds.at(entry);
            if (m_engine)
                m_engine->setRate(m_speed);
            break;
        case Subtitles: m_presenter->chooseSubtitle(entry); break;
        case Audio: m_presenter->chooseAudio(entry); break;
        // Resolution and PassThrough have no action of their own.
        default: break;
        }
        emit menusChanged();
    }
    // Happens whatever was chosen, and takes the menu down along with the overlay.
    setOverlayVisible(false);
    requestFocus(FocusArea::Video);
}

void FileVideoPlayer::toggleFullScreen()
{
    // Without a window only the overlay and the focus change.
    if (WindowControl *window = context().window)
        window->setFullScreen(!window->isFullScreen());
    setOverlayVisible(false);
    requestFocus(FocusArea::Video);
}

void FileVideoPlayer::leave()
{
    close();
}

// True tells the caller to go on with leaving; false means this Back was spent on hiding the
// overlay.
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
    // Comes before everything else, so that any action, even one not handled here, keeps a visible
    // overlay up.
    restartOverlayIdle();
    if (m_presenter->handleAction(action)) {
        // A step shows where it goes, as the arrows do.
        if (action != InputAction::Subtitles && !m_overlayVisible) {
            setOverlayVisible(true);
            requestFocus(FocusArea::Slider);
        }
        return true;
    }
    switch (action) {
    case InputAction::FullScreen: return false; // the frame's
    case InputAction::PlayPause: togglePlay(); return true;
    case InputAction::Stop: leave(); return true;
    case InputAction::Next:
    case InputAction::ChannelDown:
        // On the last item nothing changes, yet the action counts as handled and does not reach
        // the frame. Previous does the same on the first item.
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
        if (m_presenter->openMenu() >= 0)
            closeMenu();
        else if (requestBack()) {
            // If leaveFullScreen returns true, this Back is used up and the player stays; without
            // a window, or on false, it closes.
            if (!context().window || !context().window->leaveFullScreen())
                leave();
        }
        return true;
    default: break;
    }
    if (m_presenter->openMenu() >= 0)
        return action == InputAction::Left || action == InputAction::Right; // stay in the list
    if (m_overlayVisible) {
        // Arrows never leave the overlay: not into the title bar, not onto the window
        // buttons. Anything else the frame presses on the focused control.
        return FocusWithin::arrow(m_overlayItem, action);
    }
    // Only the bare picture is left at this point. Left and Right seek at once and bring up the
    // overlay with the focus on the slider, so further presses go to it.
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
    // The length goes out in microseconds: 90 s becomes 90000000. It is set again on
    // lengthChanged, as the duration may not be known when the item starts.
    m_session->setTrack({QString::number(m_currentIndex), m_current->displayName(), {}, {}, m_current->location(),
                         qint64(m_presenter->durationSeconds()) * 1000000});
    // Follows the list's ends: the first of three videos offers only next, the last only previous.
    m_session->setNavigation(m_currentIndex < m_medias.size() - 1, m_currentIndex > 0);
}
