/*
 * A two-entry menu whose entries are picked by position and recognised afterwards by key, so the
 * closing result does not depend on the translated labels.
 */
#include "components/RenameDeleteDialog.h"

namespace {
const QString kRename = QStringLiteral("rename");
const QString kDelete = QStringLiteral("delete");
} // namespace

RenameDeleteDialog::RenameDeleteDialog(const ScreenContext &context, QObject *parent)
    : ChoiceDialog(context,
                   {{kRename, tr("Rename"), QStringLiteral("renameSourceButton")},
                    {kDelete, tr("Delete"), QStringLiteral("deleteSourceButton")}},
                   {}, parent)
{
}

void RenameDeleteDialog::rename()
{
    // The index is the entry's place in the constructor's list; reordering that list means
    // changing both calls.
    choose(0);
}

void RenameDeleteDialog::remove()
{
    choose(1);
}

RenameDeleteDialog::Action RenameDeleteDialog::actionOf(const QVariant &result)
{
    const QString key = choiceOf(result);
    if (key == kRename)
        return Action::Rename;
    if (key == kDelete)
        return Action::Delete;
    return Action::None;
}
