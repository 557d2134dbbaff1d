/*
 * Builds its whole state in the constructor, so it is ready at once.
 */
#include "music/MusicDetailPage.h"

// m_cover reads the image from m_music, not from the moved parameter, so m_music must stay
// declared before it.
MusicDetailPage::MusicDetailPage(const ScreenContext &context, Music music, QObject *parent)
    : Screen(context, QStringLiteral("music/MusicDetailPageView.qml"), false, parent),
      m_music(std::move(music)),
      m_tracks(MusicSamples::tracks()),
      m_cover(ImageSet{{m_music.image}, false, {}})
{
    setReady(true);
}

QStringList MusicDetailPage::trackNames() const
{
    QStringList out;
    for (const MusicItem &track : m_tracks)
        out.append(track.name);
    return out;
}
