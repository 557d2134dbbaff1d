/*
 * Turns media records into cards for a view, choosing each picture's address by the model's look.
 * append() gathers the addresses of one batch, registers them together with the server's request
 * headers and puts the resulting sources into the rows; a row without an address keeps the
 * placeholder. The registrations are held alongside the rows until clear() drops both.
 */
#include "movies/TitleCardModel.h"

#include "media_server/MediaServerSession.h"

namespace {

constexpr int kPosterWidth = 600;
constexpr int kPosterBackdropWidth = 800;
constexpr int kLandscapeWidth = 600;

QString textOf(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

QUrl TitleCardModel::placeholder()
{
    return QUrl(QStringLiteral("qrc:/tandrel/assets/place_image.jpg"));
}

TitleCardModel::TitleCardModel(Look look, QObject *parent) : QAbstractListModel(parent), m_look(look) {}

// An empty result tells append() to leave the placeholder in that row.
QString TitleCardModel::pictureAddress(const Item &item, const MediaServerSession &client) const
{
    const QString id = textOf(item.id);
    const QString image = textOf(item.image);
    const QString backImage = textOf(item.backImage);
    if (m_look == Look::Poster) {
        if (!image.isEmpty())
            return client.primaryImage(id, image, kPosterWidth);
        if (!backImage.isEmpty())
            return client.backdropImage(id, backImage, kPosterBackdropWidth);
        return {};
    }
    // A landscape card needs the primary tag even for its backdrop, so a record with only
    // backImage gets no address.
    if (image.isEmpty())
        return {};
    // backImage only decides which kind of address is built; the tag passed is image either way.
    return backImage.isEmpty() ? client.primaryImage(id, image, kLandscapeWidth)
                               : client.backdropImage(id, image, kLandscapeWidth);
}

void TitleCardModel::append(const ItemList &items, const MediaServerSession &client)
{
    // An empty batch would give beginInsertRows() a last row before the first, which Qt doesn't
    // allow.
    if (items.isEmpty())
        return;
    QList<Row> rows;
    rows.reserve(items.size());
    ImageSet set;
    set.headers = client.requestHeaders();
    QList<int> fetched; // rows whose picture comes from the server
    // Items must not be null: they are dereferenced here and again in data().
    for (const ItemPtr &item : items) {
        const QString address = pictureAddress(*item, client);
        if (!address.isEmpty()) {
            // The size before the append below is the index this row will get. With three items
            // and no address for the middle one, fetched is {0, 2}, and sources 0 and 1 later go
            // to rows 0 and 2.
            fetched.append(int(rows.size()));
            set.locations.append(address);
        }
        rows.append({item, placeholder()});
    }
    if (!set.locations.isEmpty()) {
        m_pictures.emplace_back(std::move(set));
        // The set has been moved from, so the sources are read from the stored registration. They
        // must match the locations in number and order, since the loop pairs them by position.
        const QList<QUrl> sources = m_pictures.back().sources();
        for (int i = 0; i < fetched.size(); ++i)
            rows[fetched.at(i)].picture = sources.at(i);
    }
    // The rows are complete before the insertion is announced, so views never read a half-filled
    // one. With 20 cards present and 5 added, the announced range is 20 to 24.
    const int first = count();
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    emit countChanged();
}

void TitleCardModel::clear()
{
    if (m_rows.isEmpty())
        return;
    // Rows and registrations go within one reset, so views discard their old indexes before
    // reading again.
    beginResetModel();
    m_rows.clear();
    m_pictures.clear();
    endResetModel();
    emit countChanged();
}

ItemPtr TitleCardModel::at(int index) const
{
    return index >= 0 && index < count() ? m_rows.at(index).item : nullptr;
}

ItemList TitleCardModel::items() const
{
    ItemList out;
    out.reserve(m_rows.size());
    for (const Row &row : m_rows)
        out.append(row.item);
    return out;
}

int TitleCardModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a card, and cards have no children.
    return parent.isValid() ? 0 : count();
}

QVariant TitleCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row &row = m_rows.at(index.row());
    const Item &item = *row.item;
    switch (role) {
    case NameRole:
        return textOf(item.name);
    case PictureRole:
        return row.picture;
    case CaptionRole: // continue watching: the title and its season
        return textOf(item.name) + QLatin1Char(' ') + textOf(item.seasonName);
    case DetailRole: { // continue watching: the episode number and name (or the year)
        const int number = item.indexNumber.value_or(0);
        return (number >= 1 ? QString::number(number) : QString()) + textOf(item.year);
    }
    case RatioRole:
        return item.playedRatio.value_or(0.0);
    default:
        return {};
    }
}

QHash<int, QByteArray> TitleCardModel::roleNames() const
{
    return {{NameRole, "name"}, {PictureRole, "picture"}, {CaptionRole, "caption"}, {DetailRole, "detail"},
            {RatioRole, "ratio"}};
}
