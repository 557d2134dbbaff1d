/*
 * Serves a folder's entries to a view as a flat list: the entries are replaced as a whole inside a
 * model reset, and each role's value is worked out from the entry when it is asked for.
 */
#include "files/FolderEntryModel.h"

#include "tool/Formatters.h"

FolderEntryModel::FolderEntryModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void FolderEntryModel::setEntries(QList<FolderEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

QString FolderEntryModel::trailingText(const FolderEntry &entry)
{
    // A broken link is neither file nor folder, so it takes the date below; an invalid date gives
    // an empty text.
    if (entry.isFile)
        return formatFileSize(entry.size);
    return entry.modified.isValid() ? formatDate(entry.modified.toLocalTime()) : QString();
}

int FolderEntryModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows here have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FolderEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const FolderEntry &entry = m_entries.at(index.row());
    switch (role) {
    case TitleRole: return entry.name();
    case IsDirRole: return entry.isDir;
    case TrailingRole: return trailingText(entry);
    default: return {};
    }
}

QHash<int, QByteArray> FolderEntryModel::roleNames() const
{
    return {{TitleRole, "title"}, {IsDirRole, "isDir"}, {TrailingRole, "trailing"}};
}
