#pragma once
#include "atv/ChannelLineup.h"
#include "atv/LiveTvLibrary.h"
#include "common/Screen.h"
#include "platform/image/ImageRegistration.h"
#include "models/ChannelList.h"
#include "tool/EventBus.h"

#include <QPointer>
#include <QUrl>
#include <QStringList>

#include <functional>

#include "atv/guide/GuideNowNext.h"
#include "playback/PlaybackPresenter.h"
#include "platform/media/MediaEngine.h"
#include <QtQml/qqmlregistration.h>
class ChannelGuide;
class GuideRefresh;
class StallWatch;

// Plays the loaded channel lists full window: Up/Down change channel across groups,
// Left/Right and stream errors switch between a channel's addresses, Select opens the
// channel menu. Keys act on release.
class LiveTvPlayer : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(MediaEngine *engine READ engine CONSTANT)
    Q_PROPERTY(bool loadingShown READ loadingShown NOTIFY stateChanged)
    Q_PROPERTY(bool nameShown READ nameShown NOTIFY stateChanged)
    Q_PROPERTY(QString channelName READ channelName NOTIFY stateChanged)
    Q_PROPERTY(int channelNumber READ channelNumber NOTIFY stateChanged)
    // The channel's logo as an image source; empty when it has none.
    Q_PROPERTY(QUrl channelLogo READ channelLogo NOTIFY stateChanged)
    // The digits typed so far while a channel number is being entered; empty otherwise.
    Q_PROPERTY(QString typedNumber READ typedNumber NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    // Set when every address of the current channel failed: the picture is cleared and
    // this names the channel.
    Q_PROPERTY(QString channelFailure READ channelFailure NOTIFY stateChanged)
    // What runs now and next on the current channel (not available without a guide).
    Q_PROPERTY(GuideNowNext *nowNext READ nowNext CONSTANT)
public:
    static const QString userAgent;

    explicit LiveTvPlayer(const ScreenContext &context, QObject *parent = nullptr);
    ~LiveTvPlayer() override;

    MediaEngine *engine() const { return m_engine; }
    bool loadingShown() const { return m_loadingShown; }
    bool nameShown() const { return m_nameShown; }
    bool failed() const { return m_failed; }
    bool listsRead() const { return m_listsRead; } // the stored lists are read (or failed to be)
    QString channelFailure() const { return m_channelFailure; }
    QString channelName() const;
    int channelNumber() const;
    QUrl channelLogo() const;
    QString typedNumber() const { return m_typedNumber; }
    // A typed number is acted on this long after its last digit.
    static constexpr int numberEntryMs = 1500;
    GuideNowNext *nowNext() const;
    GuideRefresh *guideRefresh() const { return m_guideRefresh; }

    QStringList menuTitles() const { return m_menuTitles; }
    const QList<ChannelList> &groups() const { return m_groups; }
    const ChannelLineup &lineup() const { return m_lineup; }
    int menuIndex() const { return m_menuIndex; }
    int channelIndex() const { return m_channelIndex; }
    int sourceIndex() const { return m_sourceIndex; }
    QString currentUrl() const;
    // The fixed User-Agent unless the channel's list gives the address headers of its own.
    MediaHeaders currentHeaders() const;

    bool handleAction(Action action) override;
    bool actsOnRelease() const override { return true; }
    Q_INVOKABLE void openMenu();
    Q_INVOKABLE void leave(); // the title bar's back and close buttons

    // The 3 s name box, shortened by tests.
    void setNameBoxDurationMs(int ms) { m_nameBoxMs = ms; }

Q_SIGNALS:
    void stateChanged();

protected:
    void opened() override;
    void closing() override;

private:
    // Reads the stored lists on a worker (100,000 channels take most of a second to decrypt
    // and read), then applies them; then() hears whether there is something to play. Only
    // the latest read applies.
    void _loadChannelData(std::function<void(bool playable)> then);
    bool _applyChannelData(ChannelLineup lineup);
    void showLineup(ChannelLineup lineup, ChannelPlace current, bool inFavourites);
    void goTo(ChannelPlace place);
    void _typeDigit(int digit);
    void _jumpToTypedNumber();
    void _recallChannel();
    void _restorePosition();
    void _startPlayback();
    void _changeChannel();
    void _nextChannel();
    void _previousChannel();
    void _switchSource(int step);
    void _showAndDismissChannelName();
    void dismissChannelNameLater();
    void _checkChannelListUpdate();
    void _checkChannelListUpdateOnce();
    void _reloadAfterChange();
    void openCurrentSource(bool refreshWhenOpened);
    void onError(const QString &message);
    void setLoadingShown(bool shown);
    const Channel *currentChannel() const;
    // Why nothing plays: no engine, or no list with a channel to show.
    QString nothingToPlayText() const;

    QPointer<MediaEngine> m_engine;
    PlaybackPresenter *m_playback; // the subtitle key; channels are not seeked
    QStringList m_menuTitles;
    LiveTvLibrary::Lineup m_heldLineup; // shared while this screen shows it
    LiveTvLibrary::LineupState m_lineupState = LiveTvLibrary::LineupState::NoneLoaded;
    ChannelLineup m_lineup;
    QList<ChannelList> m_groups; // as shown: the lineup's groups
    ChannelPlace m_shownPlace;    // the channel changed to last
    ChannelPlace m_previousPlace; // the one before it, for recall
    QString m_typedNumber;
    int m_numberEntry = 0; // only the latest digit's timer acts
    mutable ImageRegistration m_logo; // the current channel's, registered when first asked for
    mutable QString m_logoAddress;
    int m_menuIndex = 1;
    int m_channelIndex = 0;
    int m_sourceIndex = 0;
    bool m_loadingShown = true;
    bool m_nameShown = true;
    bool m_nameAwaitsPicture = false; // the name box's time starts with the first picture
    int m_nameChange = 0;
    bool m_failed = false;
    bool m_listsRead = false;
    quint64 m_listReads = 0;
    QString m_channelFailure;
    int m_nameBoxMs = 3000;
    bool m_updateCheckDue = false; // waits for the first picture, or for kUpdateCheckLatestMs
    StallWatch *m_stallWatch = nullptr;
    ChannelGuide *m_guide = nullptr;
    GuideRefresh *m_guideRefresh = nullptr;
    Subscription m_listsChanged;
    Subscription m_channelChosen;
};
