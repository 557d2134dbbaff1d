#pragma once
#include "files/local/LocalEntry.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The rows of a local folder for its view: title, folder or not, and the trailing text
// (a file's size, otherwise the date it was last changed).
class LocalEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows come from the local folder browser")
public:
    enum Roles { TitleRole = Qt::UserRole + 1, IsDirRole, TrailingRole };

    explicit LocalEntryModel(QObject *parent = nullptr);

    void setEntries(QList<LocalEntry> entries);
    const QList<LocalEntry> &entries() const { return m_entries; }
    static QString trailingText(const LocalEntry &entry);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<LocalEntry> m_entries;
};
