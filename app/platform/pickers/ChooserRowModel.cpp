/*
 * Presents the chooser's entries to QML as a flat list: setEntries replaces all rows at once, and
 * data answers each role from an entry's field or from its kind.
 */
#include "platform/pickers/ChooserRowModel.h"

ChooserRowModel::ChooserRowModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ChooserRowModel::setEntries(ChooserEntries entries)
{
    // The list may change only between these two calls; otherwise views would keep indexes into
    // rows that are gone.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int ChooserRowModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent counts zero.
    return parent.isValid() ? 0 : int(m_entries.size());
}

namespace {
QString iconOf(ChooserEntry::Kind kind)
{
    switch (kind) {
    case ChooserEntry::Kind::ChooseHere: return QStringLiteral("plus");
    case ChooserEntry::Kind::File: return QStringLiteral("file");
    case ChooserEntry::Kind::Place:
    case ChooserEntry::Kind::Folder: break;
    }
    return QStringLiteral("folder");
}
} // namespace

QVariant ChooserRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const ChooserEntry &entry = m_entries.at(index.row());
    switch (role) {
    case TitleRole: return entry.name;
    case DetailRole: return entry.detail;
    case IconRole: return iconOf(entry.kind);
    case ChoosesFolderRole: return entry.kind == ChooserEntry::Kind::ChooseHere;
    default: return {};
    }
}

QHash<int, QByteArray> ChooserRowModel::roleNames() const
{
    // Delegates bind to these names, so renaming one breaks the view.
    return {{TitleRole, "title"}, {DetailRole, "detail"}, {IconRole, "icon"}, {ChoosesFolderRole, "choosesFolder"}};
}
