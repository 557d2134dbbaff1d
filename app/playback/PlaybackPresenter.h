#pragma once
#include "input/InputAction.h"
#include "playback/PlaybackRules.h"
#include "playback/SeekDebounce.h"
#include "playback/TrackChoice.h"
#include "platform/media/MediaEngine.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Clock;
class MediaSession;

// What every player shows of one engine and how it drives it: the position and length as
// texts and as the slider's share, seeking (steps, the slider, delayed engine seeks), the
// play/pause toggle, the audio and subtitle choices and the menu that is open. It hears the
// engine's signals and passes on the end of an item and errors, so a screen wires the engine
// in one place. The desktop's media controls follow it when given a session.
class PlaybackPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("presenters come from their players")
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY positionShown)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionShown)
    Q_PROPERTY(QString durationText READ durationText NOTIFY positionShown)
public:
    static constexpr int kTrackCollectionMs = 2000;
    static constexpr int kStepBackSeconds = 10;
    static constexpr int kStepForwardSeconds = 30;

    PlaybackPresenter(MediaEngine *engine, Clock &clock, PlaybackRules rules, QObject *parent = nullptr);

    // The desktop's controls hear of playing, positions and seeks.
    void setSession(MediaSession *session);
    // Whether a position shown now would be seen; positions arrive many times a second.
    void setShownWhen(std::function<bool()> shown) { m_shown = std::move(shown); }
    // The item's own subtitles, asked for at each collection of the tracks.
    void setExternalSubtitles(std::function<QList<TrackChoice>()> externals) { m_externals = std::move(externals); }
    // The screen closes: delayed steps and toggles do nothing from now on.
    void end() { m_active = false; }

    bool playing() const { return m_playing; }
    bool seeking() const { return m_seeking; }
    bool sliding() const { return m_sliding; }
    double progress() const { return m_progress; }
    int positionSeconds() const { return m_positionSeconds; }
    int durationSeconds() const { return m_durationSeconds; }
    QString positionText() const { return m_positionText; }
    QString durationText() const { return m_durationText; }
    int engineDurationSeconds() const;
    // The position shows again after it was hidden: drawn anew, with the engine's length
    // when none was known yet (before the first position).
    void showAgain();
    // Another item starts: the texts read "00:00" and the button shows a pause again.
    void restart();

    // A step of `seconds` (negative: back) by the rules; false when nothing moves.
    bool stepBy(int seconds);
    // Shows `seconds` and seeks there, within the length when it is known.
    void seekTo(int seconds);
    void beginSlide();
    void slideTo(double value);
    void endSlide(double value);
    void togglePlay();

    const QList<TrackChoice> &subtitles() const { return m_subtitles; }
    const QList<TrackChoice> &audios() const { return m_audios; }
    QStringList subtitleLabels() const;
    QStringList audioLabels() const;
    int selectedSubtitle() const { return m_selectedSubtitle; } // -1: subtitles off
    int selectedAudio() const { return m_selectedAudio; }
    // Reads the engine's tracks into the menus (afterChange: a new item, so nothing of the
    // last one stays), the item's own subtitles after them with the first marked.
    void collectTracks(bool afterChange);
    void collectTracksLater(bool afterChange);
    void chooseSubtitle(int index);
    void chooseAudio(int index);
    // The external subtitle chosen could not be had: the first entry is marked again.
    void resetSubtitleSelection();
    // The next subtitle, after the last none, then the first again; says which in a toast.
    void nextSubtitle();

    int openMenu() const { return m_openMenu; }
    // False when it was open already (or out of 0..count-1).
    bool showMenu(int which, int count);
    // False when none was open.
    bool closeMenu();

    // Subtitles, SeekBackward and SeekForward; false for any other action, and for a seek
    // where nothing can be seeked.
    bool handleAction(Action action);

Q_SIGNALS:
    void playingChanged();
    void positionShown();
    void tracksChanged();
    void openMenuChanged();
    void positionReported(qint64 ms); // every engine position, also those not shown
    void seekRequested();       // shown at once, carried out later
    void lengthChanged();       // the desktop's controls hold another length than the engine
    void itemEnded();           // the engine played the item to its end
    void failed(const QString &message); // the engine's reason
    void enginePlayingChanged(bool playing);
    void externalSubtitleChosen(const QString &address);
    void announced(const QString &text); // for a short toast

private:
    void onPosition(qint64 ms);
    void showTarget(int seconds);
    void requestSeek(int target);
    void performSeek(int target);
    double shareOf(int seconds) const;
    void emitShown();
    // Screens without menus take the engine's list as it is now.
    void readSubtitlesFromEngine();

    QPointer<MediaEngine> m_engine;
    Clock &m_clock;
    PlaybackRules m_rules;
    SeekDebounce m_seekDebounce;
    QPointer<MediaSession> m_session;
    std::function<bool()> m_shown;
    std::function<QList<TrackChoice>()> m_externals;
    bool m_active = true;
    bool m_playing = true;
    bool m_seeking = false;
    bool m_sliding = false;
    bool m_collected = false;
    int m_positionSeconds = 0;
    int m_durationSeconds = 0;
    double m_progress = 0.0;
    QString m_positionText = QStringLiteral("00:00");
    QString m_durationText = QStringLiteral("00:00");
    QList<TrackChoice> m_subtitles;
    QList<TrackChoice> m_audios;
    int m_selectedSubtitle = 0;
    int m_selectedAudio = 0;
    int m_openMenu = -1;
};
