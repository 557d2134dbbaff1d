#include "atv/ChannelListReloadDialog.h"

#include "atv/ChannelListStore.h"
#include "tool/EventBus.h"
#include "tool/Events.h"

ChannelListReloadDialog::ChannelListReloadDialog(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("atv/ChannelListReloadDialogView.qml"), true, parent)
{
    setReady(true);
}

void ChannelListReloadDialog::yes()
{
    close();
    Preferences prefs = context().prefs;
    if (ChannelListStore::acceptReload(prefs))
        context().bus().publish(ChannelListsChangedEvent{});
}

void ChannelListReloadDialog::no()
{
    close(); // the same offer comes back at the next opening of the player
}
