#pragma once
#include "atv/ChannelLineup.h"
#include "atv/guide/GuideNowNext.h"
#include "common/Screen.h"
#include "platform/image/ImageRegistration.h"
#include "models/ChannelList.h"
#include "tool/EventBus.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
class ChannelGuide;

// The channel menu over the live player: group titles on the left (entry 0 switches
// channel list, then the favourites when there are any), the selected group's channels on
// the right. A held Select or Menu on a channel adds it to the favourites or removes it.
class Menu : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QStringList titles READ titles NOTIFY channelsChanged)
    Q_PROPERTY(QStringList channelNames READ channelNames NOTIFY channelsChanged)
    // Per displayed channel, in row order: its number, its logo address, whether it is a
    // favourite.
    Q_PROPERTY(QVariantList channelNumbers READ channelNumbers NOTIFY channelsChanged)
    Q_PROPERTY(QVariantList channelLogos READ channelLogos NOTIFY channelsChanged)
    Q_PROPERTY(QVariantList channelFavourites READ channelFavourites NOTIFY channelsChanged)
    // The displayed row of the channel playing when the menu opened; -1 when not shown.
    Q_PROPERTY(int playingRow READ playingRow NOTIFY channelsChanged)
    Q_PROPERTY(int menuIndex READ menuIndex NOTIFY stateChanged)
    Q_PROPERTY(int channelIndex READ channelIndex NOTIFY stateChanged)
    Q_PROPERTY(QString focusArea READ focusArea NOTIFY stateChanged)
    Q_PROPERTY(double titleOffset READ titleOffset CONSTANT)
    Q_PROPERTY(double channelOffset READ channelOffset CONSTANT)
    // Now and next of the focused channel; each row's current programme comes from nowTitle.
    Q_PROPERTY(GuideNowNext *focusedNowNext READ focusedNowNext CONSTANT)
public:
    Menu(const ScreenContext &context, ChannelLineup lineup, int menuIndex, int channelIndex, QObject *parent = nullptr);

    QStringList titles() const { return m_titles; }
    QStringList channelNames() const;
    QVariantList channelNumbers() const;
    QVariantList channelLogos() const; // image sources; an empty one where there is none
    QVariantList channelFavourites() const;
    int playingRow() const;
    const ChannelLineup &lineup() const { return m_lineup; }
    // Hears every change of the favourites, with the lineup as it is now.
    void onFavouritesChanged(std::function<void(const ChannelLineup &)> listener) { m_favouritesListener = std::move(listener); }
    int menuIndex() const { return m_menuIndex; }
    int channelIndex() const { return m_channelIndex; }
    QString focusArea() const { return m_focusArea; }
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
    // The focused channel joins or leaves the favourites; false when no channel is focused.
    Q_INVOKABLE bool toggleFavourite();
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
    void setTitles();
    void registerLogos();
    void _chooseChannel();
    void _openSettings();
    int displayedCount() const;
    // Moves the focused column's position by `rows` (negative: up), within its bounds.
    void moveBy(int rows);
    QString focusedChannel() const;
    bool _openProgrammeDay();

    ChannelLineup m_lineup;
    QStringList m_titles;
    QList<ChannelList> m_groups; // the lineup's, as shown
    int m_menuIndex;
    int m_channelIndex;
    ChannelPlace m_playing;
    QString m_focusArea = QStringLiteral("channel");
    int m_displayedGroup = 0; // 1-based group whose channels are shown; 0 = none
    double m_titleOffset = 0;
    double m_channelOffset = 0;
    int m_pageRows = 1;
    Subscription m_listsChanged;
    std::function<void(const ChannelLineup &)> m_favouritesListener;
    ImageRegistration m_logos; // the displayed channels' logos
    QList<int> m_logoRows;     // per displayed row, its index in m_logos; -1 without a logo
    ChannelGuide *m_guide;
};
