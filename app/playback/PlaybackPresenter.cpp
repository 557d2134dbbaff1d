/*
 * Turns the engine's reports into the texts, progress and track selections of a player, and the
 * user's steps and slides into seeks. A seek shows its target at once and reaches the engine
 * through m_seekDebounce and performSeek(). Meanwhile m_seeking keeps onPosition() from
 * overwriting that target, until the engine's answer clears it. Seeks and track collections that
 * come due while m_active is false are dropped.
 */
#include "playback/PlaybackPresenter.h"

#include "platform/mpris/MediaSession.h"
#include "tool/Clock.h"
#include "tool/Formatters.h"

#include <cmath>

namespace {

QString secondsText(qint64 seconds)
{
    // durationFomat() takes microseconds: 90 seconds go in as 90,000,000.
    return durationFomat(seconds * 1000000LL);
}

QStringList labelsOf(const QList<TrackChoice> &choices)
{
    QStringList out;
    for (const TrackChoice &choice : choices)
        out.append(choice.label());
    return out;
}

} // namespace

PlaybackPresenter::PlaybackPresenter(MediaEngine *engine, Clock &clock, PlaybackRules rules, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_clock(clock)
    , m_rules(rules)
    , m_seekDebounce(clock, this, [this](int target) { performSeek(target); }, rules.seekDelayMs, rules.seekQuietMs)
{
    if (!engine)
        return;
    connect(engine, &MediaEngine::positionChanged, this, &PlaybackPresenter::onPosition);
    connect(engine, &MediaEngine::completedChanged, this, [this](bool completed) {
        if (completed)
            emit itemEnded();
    });
    connect(engine, &MediaEngine::errorOccurred, this, &PlaybackPresenter::failed);
    connect(engine, &MediaEngine::playingChanged, this, &PlaybackPresenter::enginePlayingChanged);
}

void PlaybackPresenter::setSession(MediaSession *session)
{
    m_session = session;
    // The session follows the engine's own reports, not m_playing, which togglePlay() flips
    // without waiting for them.
    if (session)
        connect(this, &PlaybackPresenter::enginePlayingChanged, session, &MediaSession::setPlaying);
}

int PlaybackPresenter::engineDurationSeconds() const
{
    // Milliseconds are cut to whole seconds, 90,999 giving 90; 0 stands for a length not known.
    return m_engine ? int(m_engine->duration() / 1000) : 0;
}

void PlaybackPresenter::showAgain()
{
    // Fills in the length only while it is unknown, for a display that appears before onPosition()
    // has set one.
    if (m_durationSeconds <= 0 && engineDurationSeconds() > 0) {
        m_durationSeconds = engineDurationSeconds();
        m_durationText = secondsText(m_durationSeconds);
    }
    emit positionShown();
}

void PlaybackPresenter::restart()
{
    m_positionSeconds = 0;
    // Zero means unknown, which lets showAgain() and stepBy() ask the engine for the new item's
    // length.
    m_durationSeconds = 0;
    m_progress = 0.0;
    m_positionText = m_durationText = QStringLiteral("00:00");
    // Opening starts playback, so the button must not keep showing a pause from before.
    m_playing = true;
    emit positionShown();
    emit playingChanged();
}

double PlaybackPresenter::shareOf(int seconds) const
{
    // 30 of 120 seconds gives 0.25 and anything past the end 1.0; an unknown length gives 0.0
    // instead of dividing by zero.
    return m_durationSeconds > 0 ? qBound(0.0, double(seconds) / m_durationSeconds, 1.0) : 0.0;
}

void PlaybackPresenter::emitShown()
{
    // With no m_shown callback the display counts as shown. While it is hidden the values are
    // still kept current, and showAgain() announces them.
    if (!m_shown || m_shown())
        emit positionShown();
}

void PlaybackPresenter::onPosition(qint64 ms)
{
    // Sent before the filter below, so listeners get the raw position during a seek and in the
    // first second too.
    emit positionReported(ms);
    const int seconds = int(ms / 1000);
    // 999 ms still counts as no position. During a seek, reports of the old place would pull the
    // slider back from its target.
    if (seconds <= 0 || m_seeking)
        return;
    m_positionSeconds = seconds;
    m_durationSeconds = engineDurationSeconds();
    m_positionText = durationFomat(ms * 1000);
    m_durationText = secondsText(m_durationSeconds);
    // At 125 of 120 seconds this rule shows an empty bar, where shareOf() would show a full one.
    if (m_rules.overrunShowsStart && m_durationSeconds > 0 && seconds > m_durationSeconds)
        m_progress = 0.0;
    else
        m_progress = shareOf(seconds);
    if (m_session) {
        m_session->setPosition(ms * 1000);
        // Both sides are in microseconds: with 120 seconds here and 120,000,000 in the track,
        // nothing is emitted.
        if (m_session->track().lengthUs != qint64(m_durationSeconds) * 1000000)
            emit lengthChanged();
    }
    emitShown();
}

void PlaybackPresenter::showTarget(int seconds)
{
    m_positionSeconds = seconds;
    m_positionText = secondsText(seconds);
    m_progress = shareOf(seconds);
    emit positionShown();
}

bool PlaybackPresenter::stepBy(int seconds)
{
    if (!m_rules.seeks)
        return false;
    // Before the first position report the engine may already know the length.
    if (m_durationSeconds <= 0)
        m_durationSeconds = engineDurationSeconds();
    if (m_durationSeconds <= 0 && m_rules.stepsNeedLength)
        return false;
    // Counts from the shown position, which showTarget() has already moved, so steps add up before
    // the engine follows: two of 30 from 100 ask for 160.
    int target = m_positionSeconds + seconds;
    // With a length of 120 and a margin of 5, a step of 30 from 110 gives 140 and becomes 115.
    if (seconds > 0 && target >= m_durationSeconds)
        target = m_durationSeconds - m_rules.endMarginSeconds;
    // Catches steps back past the start, and items shorter than the margin: 3 minus 5 becomes 0.
    target = qMax(0, target);
    m_seeking = true;
    showTarget(target);
    requestSeek(target);
    return true;
}

void PlaybackPresenter::seekTo(int seconds)
{
    if (!m_rules.seeks)
        return;
    int target = qMax(0, seconds);
    // Unlike a step forward, a direct seek may land on the very end; with no known length only the
    // lower bound holds.
    if (m_durationSeconds > 0)
        target = qMin(target, m_durationSeconds);
    m_seeking = true;
    showTarget(target);
    requestSeek(target);
}

void PlaybackPresenter::beginSlide()
{
    // Holds off position reports for the whole drag; slideTo() then moves only the bar, and the
    // seek waits for endSlide().
    m_seeking = true;
    m_sliding = true;
}

void PlaybackPresenter::slideTo(double value)
{
    m_progress = qBound(0.0, value, 1.0);
    emit positionShown();
}

void PlaybackPresenter::endSlide(double value)
{
    // Rounded to the nearest second: 0.5 of 125 seconds is 62.5 and becomes 63.
    const int target = int(std::lround(engineDurationSeconds() * qBound(0.0, value, 1.0)));
    m_seeking = true;
    m_sliding = false;
    m_positionSeconds = target;
    m_positionText = secondsText(target);
    // Keeps the released value rather than the rounded target's share, so the handle does not jump
    // from 0.5 to 0.504.
    m_progress = qBound(0.0, value, 1.0);
    emit positionShown();
    requestSeek(target);
}

void PlaybackPresenter::requestSeek(int target)
{
    m_seeking = true;
    m_seekDebounce.request(target);
    // Goes out for each request, whether or not the debounce turns it into a seek of its own.
    emit seekRequested();
}

void PlaybackPresenter::performSeek(int target)
{
    if (!m_active || !m_engine)
        return;
    m_engine->seekTo(target, [this, target](bool) {
        // Cleared whatever the outcome: a seek that could not happen must not freeze the slider.
        m_seeking = false;
        if (m_session)
            m_session->announceSeek(qint64(target) * 1000000);
    });
}

void PlaybackPresenter::togglePlay()
{
    if (!m_engine)
        return;
    if (m_playing)
        m_engine->pause();
    else
        m_engine->play();
    // The engine has been told either way, but the button's state changes only while active.
    if (!m_active)
        return;
    m_playing = !m_playing;
    emit playingChanged();
}

QStringList PlaybackPresenter::subtitleLabels() const
{
    return labelsOf(m_subtitles);
}

QStringList PlaybackPresenter::audioLabels() const
{
    return labelsOf(m_audios);
}

void PlaybackPresenter::collectTracks(bool afterChange)
{
    if (!m_engine)
        return;
    if (afterChange) {
        m_subtitles.clear();
        m_audios.clear();
    }
    m_selectedSubtitle = 0;
    m_selectedAudio = 0;
    m_audios = TrackChoice::fromEngine(m_engine->audioTracks());
    m_subtitles = TrackChoice::fromEngine(m_engine->subtitleTracks());
    const QList<TrackChoice> externals = m_externals ? m_externals() : QList<TrackChoice>();
    if (!externals.isEmpty()) {
        // The first of the item's own subtitles is the one loaded at the open.
        m_selectedSubtitle = int(m_subtitles.size());
        m_subtitles.append(externals);
    }
    // From here on nextSubtitle() cycles through this list, external subtitles included, instead
    // of reading the engine's.
    m_collected = true;
    emit tracksChanged();
}

void PlaybackPresenter::collectTracksLater(bool afterChange)
{
    // m_active is tested when the delay ends, since playback may have stopped in the meantime.
    m_clock.callLater(kTrackCollectionMs, this, [this, afterChange] {
        if (m_active)
            collectTracks(afterChange);
    });
}

void PlaybackPresenter::chooseSubtitle(int index)
{
    // Also rejects -1, so switching subtitles off is done in nextSubtitle() and not here.
    if (index < 0 || index >= m_subtitles.size() || index == m_selectedSubtitle)
        return;
    m_selectedSubtitle = index;
    const TrackChoice &choice = m_subtitles.at(index);
    // An external subtitle is left to whoever receives the signal; its id is not passed to the
    // engine here.
    if (choice.external())
        emit externalSubtitleChosen(choice.id);
    else if (m_engine)
        m_engine->setSubtitleTrack(choice.id);
    emit tracksChanged();
}

void PlaybackPresenter::chooseAudio(int index)
{
    if (index < 0 || index >= m_audios.size() || index == m_selectedAudio)
        return;
    m_selectedAudio = index;
    if (m_engine)
        m_engine->setAudioTrack(m_audios.at(index).id);
    emit tracksChanged();
}

void PlaybackPresenter::resetSubtitleSelection()
{
    m_selectedSubtitle = 0;
    emit tracksChanged();
}

// Needs an engine, which nextSubtitle() has checked. When the current track is not in the list the
// selection stays -1, and the next step picks index 0.
void PlaybackPresenter::readSubtitlesFromEngine()
{
    m_subtitles = TrackChoice::fromEngine(m_engine->subtitleTracks());
    const QString current = m_engine->currentSubtitleTrack().id;
    m_selectedSubtitle = -1;
    for (int i = 0; i < m_subtitles.size(); ++i) {
        if (m_subtitles.at(i).id == current)
            m_selectedSubtitle = i;
    }
}

void PlaybackPresenter::nextSubtitle()
{
    if (!m_engine)
        return;
    if (!m_collected)
        readSubtitlesFromEngine();
    // Must precede the last-track test: for an empty list size() - 1 is -1, which would match a
    // selection of none.
    if (m_subtitles.isEmpty()) {
        emit announced(tr("No subtitles"));
        return;
    }
    // Off follows the last track, so two tracks cycle through 0, 1, off and 0 again.
    if (m_selectedSubtitle == m_subtitles.size() - 1) {
        m_selectedSubtitle = -1;
        m_engine->setSubtitleTrack(MediaTrack::noTrack().id);
        emit tracksChanged();
        emit announced(tr("Subtitles off"));
        return;
    }
    const int next = m_selectedSubtitle + 1;
    chooseSubtitle(next);
    emit announced(tr("Subtitles: %1").arg(m_subtitles.at(next).label()));
}

bool PlaybackPresenter::showMenu(int which, int count)
{
    if (which < 0 || which >= count)
        return false;
    // m_openMenu is an index below count, or -1 while no menu is open.
    m_openMenu = which;
    emit openMenuChanged();
    return true;
}

bool PlaybackPresenter::closeMenu()
{
    if (m_openMenu < 0)
        return false;
    m_openMenu = -1;
    emit openMenuChanged();
    return true;
}

bool PlaybackPresenter::handleAction(Action action)
{
    // The result tells whether the action was used: Subtitles counts even when there are none, a
    // seek only when stepBy() could act.
    switch (action) {
    case InputAction::Subtitles: nextSubtitle(); return true;
    case InputAction::SeekBackward: return stepBy(-kStepBackSeconds);
    case InputAction::SeekForward: return stepBy(kStepForwardSeconds);
    default: return false;
    }
}
