#pragma once
#include "components/RenameDeleteDialog.h"

// The menu of a channel-list source row: Rename or Delete. It closes first and hands the
// choice to its opener, which then acts on the row.
class ChannelListActionDialog : public RenameDeleteDialog
{
    Q_OBJECT
public:
    using RenameDeleteDialog::RenameDeleteDialog;
};
