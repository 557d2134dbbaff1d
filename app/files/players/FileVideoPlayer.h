#pragma once
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "files/players/OverlayIdle.h"
#include "files/players/PlayerMenu.h"
#include "playback/PlaybackPresenter.h"
#include "platform/http/HttpClient.h"
#include "platform/media/MediaEngine.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MediaSession;

// Plays the video files of one folder full window: an overlay with the slider, seeking by
// 15 s (presses within 2 s add up to one engine seek), play/pause and the episode, speed,
// subtitle and audio menus; moves on to the next file when one ends. The overlay hides
// after 5 s without a key and keeps the subtitles above its controls while it shows. The
// server player builds on this class.
class FileVideoPlayer : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(MediaEngine *engine READ engine CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY itemChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY overlayChanged)
    // The share of the picture's height under the overlay's controls, measured by the view.
    Q_PROPERTY(double overlayBand READ overlayBand WRITE setOverlayBand NOTIFY overlayBandChanged)
    // The overlay's item: while it shows, arrows move the focus inside it and nowhere else.
    Q_PROPERTY(QQuickItem *overlayItem READ overlayItem WRITE setOverlayItem NOTIFY overlayItemChanged)
    // Position, slider, play/pause and the track choices.
    Q_PROPERTY(PlaybackPresenter *playback READ playback CONSTANT)
    Q_PROPERTY(QVariantList menus READ menuList NOTIFY menusChanged)
    Q_PROPERTY(int openMenu READ openMenu NOTIFY openMenuChanged)
    // Something the next picture waits for (the server's playback information).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    enum Menu { Episodes, Resolution, Speed, Subtitles, Audio, PassThrough, MenuCount };
    Q_ENUM(Menu)
    // Where the view puts the focus when the screen asks for it.
    enum class FocusArea { Video, PlayPause, Slider, MenuButton, MenuList };
    static constexpr int kOverlayIdleMs = OverlayIdle::kDelayMs;

    using TrackEntry = TrackChoice;

    FileVideoPlayer(const ScreenContext &context, const PlayerArgs &args, QObject *parent = nullptr);
    ~FileVideoPlayer() override;

    MediaEngine *engine() const { return m_engine; }
    virtual QString title() const;
    bool overlayVisible() const { return m_overlayVisible; }
    double overlayBand() const { return m_overlayBand; }
    void setOverlayBand(double share);
    QQuickItem *overlayItem() const { return m_overlayItem; }
    void setOverlayItem(QQuickItem *item);
    PlaybackPresenter *playback() const { return m_presenter; }
    bool playing() const { return m_presenter->playing(); }
    bool seeking() const { return m_presenter->seeking(); }
    double progress() const { return m_presenter->progress(); }
    int positionSeconds() const { return m_presenter->positionSeconds(); }
    int durationSeconds() const { return m_presenter->durationSeconds(); }
    QString positionText() const { return m_presenter->positionText(); }
    QString durationText() const { return m_presenter->durationText(); }
    int currentIndex() const { return m_currentIndex; }
    ItemPtr currentItem() const { return m_current; }
    const ItemList &medias() const { return m_medias; }
    double speed() const { return m_speed; }
    const QList<TrackEntry> &subtitleEntries() const { return m_presenter->subtitles(); }
    const QList<TrackEntry> &audioEntries() const { return m_presenter->audios(); }
    int selectedSubtitle() const { return m_presenter->selectedSubtitle(); }
    int selectedAudio() const { return m_presenter->selectedAudio(); }
    PlayerMenu menu(Menu which) const;
    QVariantList menuList() const;
    int openMenu() const { return m_presenter->openMenu(); }
    bool loading() const { return m_loading; }
    MediaSession *session() const { return m_session; }

    bool handleAction(Action action) override;
    bool actsOnRelease() const override { return true; }
    bool playerKeys() const override { return true; }

    Q_INVOKABLE void toggleOverlay();
    Q_INVOKABLE void seekBackward();
    Q_INVOKABLE void seekForward();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void beginSlide();
    Q_INVOKABLE void slideTo(double value);
    Q_INVOKABLE void endSlide(double value);
    Q_INVOKABLE void showMenu(int menu);
    Q_INVOKABLE void closeMenu();
    Q_INVOKABLE void chooseMenuEntry(int menu, int entry);
    Q_INVOKABLE void toggleFullScreen();
    Q_INVOKABLE void leave();
    // A back request from the title bar: refused (the overlay goes) while the overlay shows.
    Q_INVOKABLE bool requestBack();

Q_SIGNALS:
    void itemChanged();
    void overlayChanged();
    void overlayBandChanged();
    void overlayItemChanged();
    void menusChanged();
    void openMenuChanged();
    void focusWanted(int area); // a FocusArea
    void closedByEnd();
    void loadingChanged();

protected:
    void opened() override;
    void closing() override;

    // The headers every open carries, and those of an external subtitle's request.
    virtual MediaHeaders requestHeaders() const;
    virtual HttpHeaders subtitleHeaders() const;
    // Runs before each item opens (firstOpen: the screen's first); `go` opens it. An item
    // without a location opens nothing.
    virtual void prepareItem(bool firstOpen, std::function<void()> go);
    // The engine took the item.
    virtual void itemStarted() {}
    // The current item ended; the default moves on or closes after the last.
    virtual void itemCompleted();
    void changeItem(int index);
    const QString &credential() const { return m_credential; }
    // Where the screen's first item starts (none: the beginning).
    void setStartPosition(std::optional<qint64> ms) { m_startPositionMs = ms; }
    void setLoading(bool loading)
    {
        if (m_loading != loading) {
            m_loading = loading;
            emit loadingChanged();
        }
    }

private:
    void startItem(bool firstOpen);
    void openCurrent(bool firstOpen, int generation);
    void loadExternalSubtitle(const QString &location);
    void setOverlayVisible(bool visible);
    // Any key, slide or closed menu gives the overlay another kOverlayIdleMs.
    void restartOverlayIdle();
    void applySubtitleClearance();
    void updateSession();
    void requestFocus(FocusArea area) { emit focusWanted(int(area)); }

    QPointer<MediaEngine> m_engine;
    HttpClient m_http;
    ItemList m_medias;
    ItemPtr m_current;
    int m_currentIndex = 0;
    QString m_credential;
    std::optional<qint64> m_startPositionMs;
    bool m_loading = false;
    bool m_overlayVisible = false;
    double m_overlayBand = 0.0;
    QPointer<QQuickItem> m_overlayItem;
    OverlayIdle m_overlayIdle;
    PlaybackPresenter *m_presenter;
    double m_speed = 1.0;
    const QList<double> m_speeds{1.0, 1.5, 2.0};
    QStringList m_resolutionNames;
    int m_openGeneration = 0;
    MediaSession *m_session = nullptr;
};
