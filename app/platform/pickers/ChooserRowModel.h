#pragma once
#include "platform/pickers/ChooserEntry.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// A chooser's rows for its view: the text, the line under it, the icon and the kind.
class ChooserRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows come from the choosers")
public:
    enum Roles { TitleRole = Qt::UserRole + 1, DetailRole, IconRole, ChoosesFolderRole };

    explicit ChooserRowModel(QObject *parent = nullptr);

    void setEntries(ChooserEntries entries);
    const ChooserEntries &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    ChooserEntries m_entries;
};
