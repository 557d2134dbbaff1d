#include "atv/ChannelListReloadDialog.h"

#include "atv/LiveTvLibrary.h"

ChannelListReloadDialog::ChannelListReloadDialog(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("atv/ChannelListReloadDialogView.qml"), true, parent)
{
    setReady(true);
}

void ChannelListReloadDialog::yes()
{
    close();
    context().liveTv().acceptUpdate(); // announces the new list to the player
}

void ChannelListReloadDialog::no()
{
    close(); // the same offer comes back at the next opening of the player
}
