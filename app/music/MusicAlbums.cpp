/*
 * Keeps albums and their cover sources as two parallel lists behind a flat Qt list model. append()
 * registers a batch's images together and extends both lists inside one row insertion, and clear()
 * empties them along with the registrations.
 */
#include "music/MusicAlbums.h"

MusicAlbums::MusicAlbums(QObject *parent) : QAbstractListModel(parent) {}

void MusicAlbums::append(const QList<Music> &albums)
{
    if (albums.isEmpty())
        return;
    ImageSet set;
    // No album is skipped, so cover i keeps belonging to album i.
    for (const Music &album : albums)
        set.locations.append(album.image);
    m_registrations.emplace_back(std::move(set));
    // The last row is inclusive: 24 albums added to an empty model are rows 0 to 23.
    beginInsertRows({}, count(), count() + int(albums.size()) - 1);
    m_albums.append(albums);
    m_covers.append(m_registrations.back().sources());
    endInsertRows();
    emit countChanged();
}

void MusicAlbums::clear()
{
    if (m_albums.isEmpty())
        return;
    beginResetModel();
    m_albums.clear();
    m_covers.clear();
    m_registrations.clear();
    endResetModel();
    emit countChanged();
}

int MusicAlbums::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant MusicAlbums::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Music &album = m_albums.at(index.row());
    switch (role) {
    case NameRole: return album.name;
    case AuthorRole: return album.author;
    case CoverRole: return m_covers.value(index.row());
    default: return {};
    }
}

QHash<int, QByteArray> MusicAlbums::roleNames() const
{
    return {{NameRole, "name"}, {AuthorRole, "author"}, {CoverRole, "cover"}};
}
