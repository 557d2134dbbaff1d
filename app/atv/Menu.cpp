/*
 * Keeps the menu's place as a title index, a channel row and a focus area, and turns keys and
 * clicks into moves, a chosen channel, the settings page or a changed favourite. Title indexes run
 * one ahead of the groups, so title 3 shows m_groups[2]. m_displayedGroup is held apart from
 * m_menuIndex because title 0 leaves the last group's channels on show. After a change the signals
 * make the view read the getters again, and stateChanged also points the guide at the focused
 * channel. A choice is published on the bus, then the menu closes.
 */
#include "atv/Menu.h"

#include "atv/LiveTvLibrary.h"
#include "atv/StreamAddress.h"
#include "atv/guide/ChannelGuide.h"
#include "atv/guide/ProgrammeDayArgs.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "global/Global.h"
#include "main/Scale.h"
#include "platform/window/WindowControl.h"
#include "tool/Events.h"

#include <cmath>

namespace {
constexpr double kRowHeightUnits = 36; // text units
}

// Members are filled in the order the class declares them: m_lineup has to come before m_groups
// and m_playing, which are read from it. m_playing holds a place instead of a row, so the channel
// can still be found after the favourites shift the rows.
Menu::Menu(const ScreenContext &context, ChannelLineup lineup, int menuIndex, int channelIndex, QObject *parent)
    : Screen(context, QStringLiteral("atv/MenuView.qml"), true, parent)
    , m_lineup(std::move(lineup))
    , m_groups(m_lineup.shownGroups())
    , m_menuIndex(menuIndex)
    , m_channelIndex(channelIndex)
    , m_playing(m_lineup.placeOf(menuIndex - 1, channelIndex))
    , m_guide(new ChannelGuide(context.time(), GuideStore::defaultPath(), this))
{
    setTitles();
    connect(this, &Menu::stateChanged, this, [this] { m_guide->showChannel(focusedChannel()); });
    if (m_menuIndex >= 1)
        _loadChannels(m_menuIndex, true);
    const double rowHeight = Scale::instance().sp(kRowHeightUnits);
    const double windowHeight = Scale::instance().designHeight() * Scale::instance().hu();
    m_titleOffset = openingOffset(m_menuIndex, windowHeight, rowHeight);
    m_channelOffset = openingOffset(m_channelIndex, windowHeight, rowHeight);
    m_pageRows = pageRows(windowHeight, rowHeight);
    // Called directly as well, since a menu opened at title 0 has loaded no group and so sent no
    // stateChanged.
    m_guide->showChannel(focusedChannel());
    setReady(true);
}

void Menu::setTitles()
{
    m_titles = {tr("SwitchLine")};
    for (const ChannelList &group : std::as_const(m_groups))
        m_titles.append(group.name);
}

double Menu::openingOffset(int position, double viewHeight, double rowHeight)
{
    if (rowHeight <= 0)
        return 0;
    // With a height of 1000 and rows of 100, half is 5: position 10 gives an offset of 600 and
    // shows that row at 400 to 500, just above the middle. Position 3 would give -100, which
    // becomes 0.
    const double half = std::ceil(viewHeight / rowHeight / 2);
    const double offset = (position - half + 1) * rowHeight;
    return offset > 0 ? offset : 0;
}

// A height of 1050 with rows of 100 fits 10 whole rows, so a page is 9; a height of less than two
// rows still moves by 1.
int Menu::pageRows(double viewHeight, double rowHeight)
{
    // One row fewer than fit: the row focused last stays in sight after the move.
    return rowHeight > 0 ? qMax(1, int(viewHeight / rowHeight) - 1) : 1;
}

void Menu::opened()
{
    // The menu works on its own copy of the lineup, so it closes when the lists change instead of
    // showing rows that may no longer match.
    m_listsChanged = context().bus().subscribe<ChannelListsChangedEvent>([this](const ChannelListsChangedEvent &) { close(); });
}

void Menu::closing()
{
    m_listsChanged.cancel();
}

QStringList Menu::channelNames() const
{
    QStringList names;
    if (m_displayedGroup >= 1 && m_displayedGroup <= m_groups.size()) {
        for (const Channel &channel : m_groups[m_displayedGroup - 1].channels)
            names.append(channel.name);
    }
    return names;
}

QVariantList Menu::channelNumbers() const
{
    QVariantList numbers;
    for (int row = 0, n = displayedCount(); row < n; ++row)
        numbers.append(m_lineup.numberAt(m_displayedGroup - 1, row));
    return numbers;
}

QVariantList Menu::channelLogos() const
{
    QVariantList logos;
    const QList<QUrl> sources = m_logos.sources();
    // Rows without a web logo get an empty address, which keeps this list in step with the channel
    // rows.
    for (const int index : m_logoRows)
        logos.append(index >= 0 ? sources.value(index) : QUrl());
    return logos;
}

// Logos come through the image loader and its disk cache.
void Menu::registerLogos()
{
    ImageSet set;
    m_logoRows.clear();
    if (m_displayedGroup >= 1 && m_displayedGroup <= m_groups.size()) {
        for (const Channel &channel : m_groups[m_displayedGroup - 1].channels) {
            const bool fetched = StreamAddress::isWebAddress(channel.logo);
            // The index is taken before the append, so it names the slot the logo is about to
            // fill: a web logo, none and another web logo give 0, -1, 1.
            m_logoRows.append(fetched ? int(set.locations.size()) : -1);
            if (fetched)
                set.locations.append(channel.logo);
        }
    }
    m_logos = set.locations.isEmpty() ? ImageRegistration() : ImageRegistration(std::move(set));
}

QVariantList Menu::channelFavourites() const
{
    QVariantList favourites;
    for (int row = 0, n = displayedCount(); row < n; ++row)
        favourites.append(m_lineup.isFavourite(m_displayedGroup - 1, row));
    return favourites;
}

int Menu::playingRow() const
{
    return m_displayedGroup >= 1 ? m_lineup.rowOf(m_displayedGroup - 1, m_playing) : -1;
}

bool Menu::toggleFavourite()
{
    if (m_focusArea != QLatin1String("channel") || m_menuIndex < 1 || m_channelIndex >= displayedCount())
        return false;
    // Place and origin are read before the toggle, which can add or remove the favourites group
    // and so shift what both indexes mean.
    const ChannelPlace place = m_lineup.placeOf(m_menuIndex - 1, m_channelIndex);
    const bool fromFavourites = m_lineup.showsFavourites() && m_menuIndex == 1;
    const bool added = m_lineup.toggleFavourite(m_menuIndex - 1, m_channelIndex);
    context().liveTv().saveFavourites(m_lineup);
    m_groups = m_lineup.shownGroups();
    setTitles();
    // The focus stays on the channel, or on the favourites row where it was while any are left.
    if (fromFavourites && m_lineup.showsFavourites()) {
        // Removing the last of five favourites, row 4, leaves four, so the focus moves to row 3.
        m_channelIndex = qMin(m_channelIndex, int(m_groups.first().channels.size()) - 1);
    } else {
        // Also reached when the only favourite was removed from its own group: that group is gone,
        // so the channel is looked up where it is shown now.
        const auto [group, channel] = m_lineup.shownAt(place);
        m_menuIndex = group + 1;
        m_channelIndex = channel;
    }
    m_displayedGroup = m_menuIndex;
    registerLogos();
    context().toast(added ? tr("Added to Favourites") : tr("Removed from Favourites"));
    if (m_favouritesListener)
        m_favouritesListener(m_lineup);
    Q_EMIT channelsChanged();
    Q_EMIT stateChanged();
    Q_EMIT focusRequested();
    return true;
}

int Menu::displayedCount() const
{
    return m_displayedGroup >= 1 && m_displayedGroup <= m_groups.size() ? int(m_groups[m_displayedGroup - 1].channels.size()) : 0;
}

void Menu::_loadChannels(int menuIndex, bool keepChannelIndex)
{
    m_displayedGroup = menuIndex;
    registerLogos();
    // Opening keeps the row it was given; moving to another title starts at its first channel.
    if (!keepChannelIndex)
        m_channelIndex = 0;
    Q_EMIT channelsChanged();
    Q_EMIT stateChanged();
}

bool Menu::_onKeyPressed(Action action)
{
    switch (action) {
    case InputAction::Left:
        m_focusArea = QStringLiteral("menu");
        break;
    case InputAction::Right:
        // From the titles, Right only enters the channel column; the day can open from the next
        // press on.
        if (m_focusArea == QLatin1String("channel") && _openProgrammeDay())
            break;
        if (m_menuIndex >= 1 && displayedCount() > 0)
            m_focusArea = QStringLiteral("channel");
        break;
    case InputAction::Up: moveBy(-1); break;
    case InputAction::Down: moveBy(1); break;
    case InputAction::ChannelUp: moveBy(-m_pageRows); break;
    case InputAction::ChannelDown: moveBy(m_pageRows); break;
    case InputAction::Menu:
    case InputAction::SelectHeld:
        // In the titles a hold is a press; on a channel both toggle the favourite.
        if (!toggleFavourite())
            return false;
        // toggleFavourite has already sent the signals below, so they are not sent twice.
        return true;
    case InputAction::Select:
        // Select on a group title changes nothing, as moving there has already loaded its
        // channels.
        if (m_focusArea == QLatin1String("channel"))
            _chooseChannel();
        else if (m_menuIndex == 0)
            _openSettings();
        break;
    default:
        return false;
    }
    Q_EMIT stateChanged();
    Q_EMIT focusRequested();
    return true;
}

void Menu::moveBy(int rows)
{
    if (m_focusArea == QLatin1String("menu")) {
        const int target = qBound(0, m_menuIndex + rows, int(m_titles.size()) - 1);
        // Without this return, a press against either end of the titles would load the same group
        // again and set the channel row back to 0.
        if (target == m_menuIndex)
            return;
        m_menuIndex = target;
        // Title 0 switches the list: it has no channels to show, those shown stay.
        if (m_menuIndex > 0)
            _loadChannels(m_menuIndex, false);
    } else {
        // An empty group would make the upper bound -1, below the lower one, so it is raised to 0.
        m_channelIndex = qBound(0, m_channelIndex + rows, qMax(0, displayedCount() - 1));
    }
}

void Menu::clickTitle(int index)
{
    if (index < 0 || index >= m_titles.size())
        return;
    m_menuIndex = index;
    if (index == 0) {
        // _loadChannels sends this signal for the other titles; title 0 loads nothing, so it is
        // sent here.
        Q_EMIT stateChanged();
        _openSettings();
    } else {
        _loadChannels(index, false);
    }
}

void Menu::clickChannel(int index)
{
    if (index < 0 || index >= displayedCount())
        return;
    m_channelIndex = index;
    _chooseChannel();
}

void Menu::_chooseChannel()
{
    // Choosing the channel already playing restarts it; the event goes out regardless.
    context().bus().publish(ChangChannelEvent{m_channelIndex, m_menuIndex});
    close();
}

void Menu::_openSettings()
{
    context().open({QStringLiteral("TvSettingPage"), QVariant::fromValue(OriginArgs{QStringLiteral("menu")})});
}

void Menu::clickOutside()
{
    close();
}

void Menu::leaveFullScreen()
{
    close();
    if (context().window)
        context().window->leaveFullScreen();
}

GuideNowNext *Menu::focusedNowNext() const
{
    return m_guide->shown();
}

// The name is empty while the titles have the focus, and stateChanged passes that on to the guide
// too.
QString Menu::focusedChannel() const
{
    if (m_displayedGroup < 1 || m_displayedGroup > m_groups.size() || m_focusArea != QLatin1String("channel"))
        return {};
    const auto &channels = m_groups[m_displayedGroup - 1].channels;
    return m_channelIndex >= 0 && m_channelIndex < channels.size() ? channels[m_channelIndex].name : QString();
}

QString Menu::nowTitle(int row) const
{
    if (m_displayedGroup < 1 || m_displayedGroup > m_groups.size())
        return {};
    const auto &channels = m_groups[m_displayedGroup - 1].channels;
    // The guide is asked by name, so rows whose channels share a name get the same title.
    return row >= 0 && row < channels.size() ? m_guide->lookUp(channels[row].name).now.title : QString();
}

// Right on a channel the guide carries opens its day; on any other it stays as it was.
bool Menu::_openProgrammeDay()
{
    const QString channel = focusedChannel();
    if (channel.isEmpty() || !m_guide->hasChannel(channel))
        return false;
    return context().open({QStringLiteral("ProgrammeDayPage"), QVariant::fromValue(ProgrammeDayArgs{channel})});
}
