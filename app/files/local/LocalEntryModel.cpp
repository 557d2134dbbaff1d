/*
 * Gives a view the entries of a local folder as flat rows, swapping the whole list under a model
 * reset and deriving each role's value from the stored entry on request.
 */
#include "files/local/LocalEntryModel.h"

#include "tool/Formatters.h"

LocalEntryModel::LocalEntryModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void LocalEntryModel::setEntries(QList<LocalEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

QString LocalEntryModel::trailingText(const LocalEntry &entry)
{
    // The test is for a file, not for a folder, so a broken link shows its date like a folder, or
    // nothing if the date is invalid.
    if (entry.isFile)
        return formatFileSize(entry.size);
    return entry.modified.isValid() ? formatDate(entry.modified.toLocalTime()) : QString();
}

int LocalEntryModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows; a row asked for its own children answers 0.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant LocalEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const LocalEntry &entry = m_entries.at(index.row());
    switch (role) {
    case TitleRole: return entry.name();
    case IsDirRole: return entry.isDir;
    case TrailingRole: return trailingText(entry);
    default: return {};
    }
}

QHash<int, QByteArray> LocalEntryModel::roleNames() const
{
    return {{TitleRole, "title"}, {IsDirRole, "isDir"}, {TrailingRole, "trailing"}};
}
