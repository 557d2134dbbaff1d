/*
 * Fills one result model, which the page keeps throughout its life, with sample albums and empties
 * it on request. The query text plays no part in what is added.
 */
#include "music/MusicSearchPage.h"

#include "common/ScreenRegistry.h"

MusicSearchPage::MusicSearchPage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("music/MusicSearchPageView.qml"), false, parent), m_results(new MusicAlbums(this))
{
    setReady(true);
}

QStringList MusicSearchPage::history()
{
    return {QStringLiteral("善意的竞争"), QStringLiteral("背着善仔跑"), QStringLiteral("信号"), QStringLiteral("泪之女王")};
}

QStringList MusicSearchPage::popular()
{
    return {QStringLiteral("哪吒"), QStringLiteral("鱿鱼游戏"), QStringLiteral("死期将至"), QStringLiteral("超异能族")};
}

void MusicSearchPage::search()
{
    // Results are added to those already there: two searches without a clear() between them leave
    // 12 rows.
    m_results->append(MusicSamples::albums(6));
}

void MusicSearchPage::clear()
{
    // Only the results go; m_query keeps its text.
    m_results->clear();
}

void MusicSearchPage::openResult(int index)
{
    const QList<Music> &albums = m_results->albums();
    if (index >= 0 && index < albums.size())
        context().open({QStringLiteral("MusicDetailPage"), QVariant::fromValue(albums.at(index))});
}
