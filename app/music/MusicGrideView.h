#pragma once
#include "music/MusicAlbums.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One tab's grid of the music showcase: the 24 sample albums, six a row.
class MusicGrideView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("grids come from the music home")
    Q_PROPERTY(MusicAlbums *albums READ albums CONSTANT)
public:
    explicit MusicGrideView(QObject *parent = nullptr);
    MusicAlbums *albums() const { return m_albums; }

private:
    MusicAlbums *m_albums;
};
