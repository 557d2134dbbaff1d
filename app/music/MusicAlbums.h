/*
 * A list model that grows by whole batches and is emptied in one go, with no way to change or
 * remove a single row.
 */
#pragma once
#include "models/Music.h"
#include "platform/image/ImageRegistration.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// Albums as cards: title, author and the cover through the image loader (no headers).
class MusicAlbums : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the music screens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // Starts above Qt::UserRole to stay clear of Qt's own roles.
    enum Role { NameRole = Qt::UserRole + 1, AuthorRole, CoverRole };

    explicit MusicAlbums(QObject *parent = nullptr);

    void append(const QList<Music> &albums);
    void clear();
    int count() const { return int(m_albums.size()); }
    // This is the live list: append() and clear() change it under the caller.
    const QList<Music> &albums() const { return m_albums; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<Music> m_albums;
    // Parallel to m_albums, one entry per row.
    QList<QUrl> m_covers;
    std::vector<ImageRegistration> m_registrations;
};
