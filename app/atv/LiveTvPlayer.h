#pragma once
#include "common/Screen.h"
#include "models/ChannelList.h"
#include "tool/EventBus.h"
#include "tool/Preferences.h"

#include <QPointer>
#include <QStringList>

#include <functional>

#include "atv/guide/GuideNowNext.h"
#include "platform/media/MediaEngine.h"
#include <QtQml/qqmlregistration.h>
class ChannelGuide;
class ChannelListUpdateCheck;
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
    GuideNowNext *nowNext() const;
    GuideRefresh *guideRefresh() const { return m_guideRefresh; }

    QStringList menuTitles() const { return m_menuTitles; }
    const QList<ChannelList> &groups() const { return m_groups; }
    int menuIndex() const { return m_menuIndex; }
    int channelIndex() const { return m_channelIndex; }
    int sourceIndex() const { return m_sourceIndex; }
    QString currentUrl() const;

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
    bool _applyChannelData(QList<ChannelList> groups);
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

    Preferences m_prefs;
    QPointer<MediaEngine> m_engine;
    QStringList m_menuTitles;
    QList<ChannelList> m_groups;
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
    ChannelListUpdateCheck *m_updateCheck = nullptr;
    bool m_updateCheckDue = false; // waits for the first picture, or for kUpdateCheckLatestMs
    StallWatch *m_stallWatch = nullptr;
    ChannelGuide *m_guide = nullptr;
    GuideRefresh *m_guideRefresh = nullptr;
    Subscription m_listsChanged;
    Subscription m_channelChosen;
};
