/*
 * Fills its album model once, at construction, with sample albums.
 */
#include "music/MusicGrideView.h"

MusicGrideView::MusicGrideView(QObject *parent) : QObject(parent), m_albums(new MusicAlbums(this))
{
    m_albums->append(MusicSamples::albums(24));
}
