/*
 * Switches tabs by replacing the grid object, and opens other screens by name through the screen
 * context. One signal serves both the tab and the grid property, so a view picks up the new grid
 * along with the new index.
 */
#include "music/MusicHomePage.h"

#include "common/ScreenRegistry.h"
#include "music/MusicGrideView.h"

MusicHomePage::MusicHomePage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("music/MusicHomePageView.qml"), false, parent), m_grid(new MusicGrideView(this))
{
    setReady(true);
}

QStringList MusicHomePage::tabNames()
{
    return {QStringLiteral("最近播放"), QStringLiteral("专辑"), QStringLiteral("歌单"),
            QStringLiteral("国语"),     QStringLiteral("粤语"), QStringLiteral("欧美")};
}

void MusicHomePage::selectTab(int index)
{
    // Choosing the current tab again keeps its grid and sends no signal.
    if (index < 0 || index >= tabNames().size() || index == m_currentTab)
        return;
    m_currentTab = index;
    // Each tab has its own grid; their content is the same showcase.
    m_grid->deleteLater();
    // The old grid lives until the event loop runs again, so bindings to it stay valid until the
    // signal moves them.
    m_grid = new MusicGrideView(this);
    emit currentTabChanged();
}

void MusicHomePage::openAlbum(int index)
{
    const QList<Music> &albums = m_grid->albums()->albums();
    if (index >= 0 && index < albums.size())
        context().open({QStringLiteral("MusicDetailPage"), QVariant::fromValue(albums.at(index))});
}

void MusicHomePage::openSearch()
{
    context().open({QStringLiteral("MusicSearchPage"), {}});
}
