#pragma once
#include "models/Item.h"
#include "platform/image/ImageRegistration.h"

#include <QAbstractListModel>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <vector>

class MediaServerSession;

// The titles of a grid or a search as cards: the record, the picture to show (through the
// image loader with the server's headers, or the placeholder) and the texts under it.
class TitleCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, PictureRole, CaptionRole, DetailRole, RatioRole };
    enum class Look {
        Poster,    // primary picture, else the backdrop at 800, else the placeholder
        Landscape, // the backdrop (keyed by the primary tag) when there is one, at 600
    };

    static QUrl placeholder();

    explicit TitleCardModel(Look look, QObject *parent = nullptr);

    void append(const ItemList &items, const MediaServerSession &session);
    void clear();
    int count() const { return int(m_rows.size()); }
    ItemPtr at(int index) const;
    ItemList items() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Row
    {
        ItemPtr item;
        QUrl picture;
    };
    QString pictureAddress(const Item &item, const MediaServerSession &client) const;

    Look m_look;
    QList<Row> m_rows;
    std::vector<ImageRegistration> m_pictures; // one per appended batch
};
