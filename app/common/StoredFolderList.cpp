/*
 * Keeps an editable copy of one stored list for its owner screen and writes the whole copy back
 * through SourceDirectory after each change. Changes made here pass through store(), which
 * replaces the copy, saves it, sets the focus index and emits changed(). Menu and editor results
 * arrive later through callbacks holding only an index, so they check it again against the list of
 * that moment. read() must run first: until then a return to the top refreshes nothing.
 */
#include "common/StoredFolderList.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "components/RenameDeleteDialog.h"

#include <QDebug>

StoredFolderList::StoredFolderList(Screen *owner, SourceDirectory::List which)
    : QObject(owner), m_owner(owner), m_which(which)
{
    // Before the result of the screen that closed reaches its handler, which then changes
    // the fresh list rather than the copy read before that screen opened.
    connect(owner, &Screen::isTopChanged, this, [this] {
        // A list never read is not loaded here, and a screen no longer open is left alone.
        if (m_read && m_owner->isTop() && m_owner->isOpen())
            refresh();
    });
}

void StoredFolderList::read()
{
    // An unreadable list is shown as empty but not written, so the stored text survives until
    // store() replaces it.
    const auto stored = m_owner->context().sources().list(m_which);
    if (!stored)
        qWarning() << "the stored list" << m_which << "cannot be read";
    m_folders = stored.value_or(QList<NetworkFolder>());
    m_focusIndex = -1;
    m_read = true;
    emit changed();
}

void StoredFolderList::refresh()
{
    const auto stored = m_owner->context().sources().list(m_which);
    if (!stored || *stored == m_folders)
        return; // unreadable now: the screen keeps what it shows
    m_folders = *stored;
    // The index stays within the new list: focus 4 in a list cut to 3 records becomes 2, and an
    // emptied list gives -1.
    m_focusIndex = std::clamp(m_focusIndex, -1, int(m_folders.size()) - 1);
    emit changed();
}

QStringList StoredFolderList::names() const
{
    QStringList names;
    // A record without a name gives an empty string, so positions here match those in folders().
    for (const NetworkFolder &folder : m_folders)
        names.append(folder.name.value_or(QString()));
    return names;
}

void StoredFolderList::store(QList<NetworkFolder> folders, int focusIndex)
{
    m_folders = std::move(folders);
    m_owner->context().sources().setList(m_which, m_folders);
    // Clamping lets remove() pass the removed index: deleting index 2 of 3 records focuses 1, and
    // deleting the only record gives -1.
    m_focusIndex = std::clamp(focusIndex, -1, int(m_folders.size()) - 1);
    emit changed();
}

void StoredFolderList::append(const NetworkFolder &folder)
{
    QList<NetworkFolder> folders = m_folders;
    folders.append(folder);
    // The new record takes the focus: added to 3 records, it sits at index 3. Duplicates are not
    // looked for.
    store(folders, int(folders.size()) - 1);
}

namespace {

// Shared by the menu entry and the handler that compares the result, so the two cannot drift
// apart.
const QString kEdit = QStringLiteral("edit");

// The screen that edits a server's record; none for a local folder.
QString editorOf(const NetworkFolder &folder)
{
    // The match is exact, case included. An empty answer means no editor: openMenu() then leaves
    // Edit out and edit() does nothing.
    if (folder.protocol == QLatin1String("Webdav"))
        return QStringLiteral("WebdavAddPage");
    if (folder.protocol == QLatin1String("Emby") || folder.protocol == QLatin1String("Jellyfin"))
        return QStringLiteral("MediaServerAddPage");
    return {};
}

} // namespace

void StoredFolderList::openMenu(int index)
{
    // An index of -1, the add control, opens no menu.
    Navigator *navigator = m_owner->navigator();
    if (!navigator || index < 0 || index >= m_folders.size())
        return;
    if (!editorOf(m_folders.at(index)).isEmpty()) {
        // Edit comes last, so Rename and Delete keep their places.
        navigator->push(new ChoiceDialog(m_owner->context(),
                                         {{QStringLiteral("rename"), RenameDeleteDialog::tr("Rename"),
                                           QStringLiteral("renameSourceButton")},
                                          {QStringLiteral("delete"), RenameDeleteDialog::tr("Delete"),
                                           QStringLiteral("deleteSourceButton")},
                                          {kEdit, tr("Edit"), QStringLiteral("editSourceButton")}}),
                        [this, index](const QVariant &result) {
                            // Edit is tested by its key, while the other two go through
                            // RenameDeleteDialog::actionOf, so their keys must stay ones it
                            // recognises.
                            if (ChoiceDialog::choiceOf(result) == kEdit)
                                edit(index);
                            else if (RenameDeleteDialog::actionOf(result) == RenameDeleteDialog::Action::Rename)
                                rename(index);
                            else if (RenameDeleteDialog::actionOf(result) == RenameDeleteDialog::Action::Delete)
                                remove(index);
                        });
        return;
    }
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
                                // A result that is not a NetworkFolder changes nothing. The index
                                // is checked again because refresh() may have shortened the list
                                // while the rename screen was open.
                                if (result.metaType() != QMetaType::fromType<NetworkFolder>() || index >= m_folders.size())
                                    return;
                                QList<NetworkFolder> folders = m_folders;
                                // Copied before the replacement, because renamed() carries both
                                // the old and the new record.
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

void StoredFolderList::edit(int index)
{
    if (index < 0 || index >= m_folders.size() || editorOf(m_folders.at(index)).isEmpty())
        return;
    // A copy, not a reference: the list may be refreshed while the editor is open, and the
    // callback needs the record as it was.
    const NetworkFolder before = m_folders.at(index);
    m_owner->context().open({editorOf(before), QVariant::fromValue(before)}, [this, index, before](const QVariant &result) {
        // The record must still be the one that was opened; if a refresh put another at this
        // index, the edit is dropped.
        if (result.metaType() != QMetaType::fromType<NetworkFolder>() || index >= m_folders.size()
            || m_folders.at(index) != before)
            return;
        NetworkFolder after = result.value<NetworkFolder>();
        // The record keeps its own type, whatever the editor returned.
        after.type = before.type;
        // Must come before the list is read again below, so that sibling records of the account
        // are already updated in it; storing the old copy would undo them.
        m_owner->context().sources().followAccount(before, after);
        // The other records of the account changed in the store; this one takes the form whole.
        QList<NetworkFolder> folders = m_owner->context().sources().list(m_which).value_or(m_folders);
        // With a different number of records the index may point to another one, so the screen's
        // own copy is used instead. An unreadable list falls back to that copy too.
        if (folders.size() != m_folders.size())
            folders = m_folders;
        folders[index] = after;
        store(folders, index);
        emit edited(before, after);
    });
}
