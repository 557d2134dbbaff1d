#pragma once
#include "atv/guide/GuideNowNext.h"
#include "common/Screen.h"
#include "models/ChannelList.h"
#include "tool/EventBus.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ChannelGuide;

// The channel menu over the live player: group titles on the left (entry 0 switches
// channel list), the selected group's channels on the right.
class Menu : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QStringList titles READ titles CONSTANT)
    Q_PROPERTY(QStringList channelNames READ channelNames NOTIFY channelsChanged)
    Q_PROPERTY(int menuIndex READ menuIndex NOTIFY stateChanged)
    Q_PROPERTY(int channelIndex READ channelIndex NOTIFY stateChanged)
    Q_PROPERTY(QString focusArea READ focusArea NOTIFY stateChanged)
    Q_PROPERTY(int playingMenuIndex READ playingMenuIndex CONSTANT)
    Q_PROPERTY(int playingChannelIndex READ playingChannelIndex CONSTANT)
    Q_PROPERTY(double titleOffset READ titleOffset CONSTANT)
    Q_PROPERTY(double channelOffset READ channelOffset CONSTANT)
    // Now and next of the focused channel; each row's current programme comes from nowTitle.
    Q_PROPERTY(GuideNowNext *focusedNowNext READ focusedNowNext CONSTANT)
public:
    Menu(const ScreenContext &context, QStringList titles, QList<ChannelList> groups, int menuIndex, int channelIndex, QObject *parent = nullptr);

    QStringList titles() const { return m_titles; }
    QStringList channelNames() const;
    int menuIndex() const { return m_menuIndex; }
    int channelIndex() const { return m_channelIndex; }
    QString focusArea() const { return m_focusArea; }
    int playingMenuIndex() const { return m_playingMenuIndex; }
    int playingChannelIndex() const { return m_playingChannelIndex; }
    double titleOffset() const { return m_titleOffset; }
    double channelOffset() const { return m_channelOffset; }

    // The scroll offset at opening that brings row `position` to about the middle of a
    // column as high as the window (both columns use it).
    static double openingOffset(int position, double viewHeight, double rowHeight);
    // How many rows Page Up / Page Down move in a column as high as the window.
    static int pageRows(double viewHeight, double rowHeight);

    Q_INVOKABLE bool _onKeyPressed(int action) { return _onKeyPressed(Action(action)); }
    bool _onKeyPressed(Action action);
    Q_INVOKABLE void clickTitle(int index);
    Q_INVOKABLE void clickChannel(int index);
    Q_INVOKABLE void clickOutside();
    Q_INVOKABLE void leaveFullScreen();
    GuideNowNext *focusedNowNext() const;
    // The title of what runs now on a row's channel; empty without a guide for it.
    Q_INVOKABLE QString nowTitle(int row) const;

Q_SIGNALS:
    void channelsChanged();
    void stateChanged();

protected:
    void opened() override;
    void closing() override;

private:
    void _loadChannels(int menuIndex, bool keepChannelIndex);
    void _chooseChannel();
    void _openSettings();
    int displayedCount() const;
    // Moves the focused column's position by `rows` (negative: up), within its bounds.
    void moveBy(int rows);
    QString focusedChannel() const;
    bool _openProgrammeDay();

    QStringList m_titles;
    QList<ChannelList> m_groups;
    int m_menuIndex;
    int m_channelIndex;
    int m_playingMenuIndex;
    int m_playingChannelIndex;
    QString m_focusArea = QStringLiteral("channel");
    int m_displayedGroup = 0; // 1-based group whose channels are shown; 0 = none
    double m_titleOffset = 0;
    double m_channelOffset = 0;
    int m_pageRows = 1;
    Subscription m_listsChanged;
    ChannelGuide *m_guide;
};
