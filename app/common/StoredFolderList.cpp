#include "common/StoredFolderList.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "components/RenameDeleteDialog.h"

#include <QDebug>

StoredFolderList::StoredFolderList(Screen *owner, QString key)
    : QObject(owner), m_owner(owner), m_key(std::move(key))
{
}

void StoredFolderList::read()
{
    m_prefs = m_owner->context().prefs;
    const auto stored = NetworkFolder::readList(m_prefs, m_key);
    if (!stored)
        qWarning() << "the stored list" << m_key << "cannot be read";
    m_folders = stored.value_or(QList<NetworkFolder>());
    m_focusIndex = -1;
    emit changed();
}

QStringList StoredFolderList::names() const
{
    QStringList names;
    for (const NetworkFolder &folder : m_folders)
        names.append(folder.name.value_or(QString()));
    return names;
}

void StoredFolderList::store(QList<NetworkFolder> folders, int focusIndex)
{
    m_folders = std::move(folders);
    NetworkFolder::writeList(m_prefs, m_key, m_folders);
    m_focusIndex = std::clamp(focusIndex, -1, int(m_folders.size()) - 1);
    emit changed();
}

void StoredFolderList::append(const NetworkFolder &folder)
{
    QList<NetworkFolder> folders = m_folders;
    folders.append(folder);
    store(folders, int(folders.size()) - 1);
}

void StoredFolderList::openMenu(int index)
{
    Navigator *navigator = m_owner->navigator();
    if (!navigator || index < 0 || index >= m_folders.size())
        return;
    navigator->push(new RenameDeleteDialog(m_owner->context()), [this, index](const QVariant &result) {
        switch (RenameDeleteDialog::actionOf(result)) {
        case RenameDeleteDialog::Action::Rename: rename(index); break;
        case RenameDeleteDialog::Action::Delete: remove(index); break;
        case RenameDeleteDialog::Action::None: break;
        }
    });
}

void StoredFolderList::rename(int index)
{
    if (index < 0 || index >= m_folders.size())
        return;
    m_owner->context().open({QStringLiteral("WebdavEditPage"), QVariant::fromValue(m_folders.at(index))},
                            [this, index](const QVariant &result) {
                                if (result.metaType() != QMetaType::fromType<NetworkFolder>() || index >= m_folders.size())
                                    return;
                                QList<NetworkFolder> folders = m_folders;
                                const NetworkFolder before = folders.at(index);
                                folders[index] = result.value<NetworkFolder>();
                                store(folders, index);
                                emit renamed(before, folders.at(index));
                            });
}

void StoredFolderList::remove(int index)
{
    if (index < 0 || index >= m_folders.size())
        return;
    QList<NetworkFolder> folders = m_folders;
    folders.removeAt(index);
    store(folders, index);
}
