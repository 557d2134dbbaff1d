#pragma once
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "files/players/PlayerMenu.h"
#include "playback/PlaybackPresenter.h"
#include "platform/media/MediaEngine.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MediaSession;

// Plays the audio files of one folder from file to file: the whole list repeats, or one file
// when the user chooses single loop. After an engine error it no longer moves on by itself.
class AudioPlayer : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(MediaEngine *engine READ engine CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY itemChanged)
    // Position, slider and play/pause.
    Q_PROPERTY(PlaybackPresenter *playback READ playback CONSTANT)
    Q_PROPERTY(QVariantList menus READ menuList NOTIFY menusChanged)
    Q_PROPERTY(int openMenu READ openMenu NOTIFY openMenuChanged)
    // The item holding the player's controls: arrows move the focus inside it and nowhere else.
    Q_PROPERTY(QQuickItem *controlsItem READ controlsItem WRITE setControlsItem NOTIFY controlsItemChanged)
public:
    enum Menu { SongList, Loop, MenuCount };
    Q_ENUM(Menu)
    enum class LoopMode { List, Single };

    AudioPlayer(const ScreenContext &context, const PlayerArgs &args, QObject *parent = nullptr);
    ~AudioPlayer() override;

    MediaEngine *engine() const { return m_engine; }
    QString title() const;
    PlaybackPresenter *playback() const { return m_presenter; }
    bool playing() const { return m_presenter->playing(); }
    bool failed() const { return m_failed; }
    bool seeking() const { return m_presenter->seeking(); }
    double progress() const { return m_presenter->progress(); }
    QString positionText() const { return m_presenter->positionText(); }
    QString durationText() const { return m_presenter->durationText(); }
    int currentIndex() const { return m_currentIndex; }
    LoopMode loopMode() const { return m_loopMode; }
    PlayerMenu menu(Menu which) const;
    QVariantList menuList() const;
    int openMenu() const { return m_presenter->openMenu(); }
    MediaSession *session() const { return m_session; }
    QQuickItem *controlsItem() const { return m_controlsItem; }
    void setControlsItem(QQuickItem *item);

    bool handleAction(Action action) override;
    bool playerKeys() const override { return true; }

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void beginSlide();
    Q_INVOKABLE void slideTo(double value);
    Q_INVOKABLE void endSlide(double value);
    // Left / Right on the focused slider: 10 s back or forward, through the same delayed seek.
    Q_INVOKABLE void stepSeek(int direction);
    Q_INVOKABLE void showMenu(int menu);
    Q_INVOKABLE void closeMenu();
    Q_INVOKABLE void chooseMenuEntry(int menu, int entry);
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void itemChanged();
    void menusChanged();
    void openMenuChanged();
    void controlsItemChanged();
    void focusWanted(int area); // 0: play/pause, 1: the open menu's list, 2: the button of the last menu

protected:
    void opened() override;
    void closing() override;

private:
    void changeItem();
    void onCompleted();
    void onError(const QString &message);
    MediaHeaders requestHeaders() const;
    void updateSession();

    QPointer<MediaEngine> m_engine;
    ItemList m_medias;
    int m_currentIndex = 0;
    QString m_credential;
    bool m_failed = false;
    LoopMode m_loopMode = LoopMode::List;
    PlaybackPresenter *m_presenter;
    MediaSession *m_session = nullptr;
    QPointer<QQuickItem> m_controlsItem;
};
