#pragma once
#include "files/FolderEntry.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The rows of a folder for its view: title, folder or not, and the trailing text
// (a file's size, otherwise the date it was last changed).
class FolderEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows come from the folder browsers")
public:
    enum Roles { TitleRole = Qt::UserRole + 1, IsDirRole, TrailingRole };

    explicit FolderEntryModel(QObject *parent = nullptr);

    void setEntries(QList<FolderEntry> entries);
    const QList<FolderEntry> &entries() const { return m_entries; }
    static QString trailingText(const FolderEntry &entry);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<FolderEntry> m_entries;
};
