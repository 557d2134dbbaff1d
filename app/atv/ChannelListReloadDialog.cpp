#include "atv/ChannelListReloadDialog.h"

#include "atv/ChannelListStore.h"
#include "tool/EventBus.h"
#include "tool/Events.h"

ChannelListReloadDialog::ChannelListReloadDialog(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("atv/ChannelListReloadDialogView.qml"), true, parent), m_prefs(context.prefs)
{
    setReady(true);
}

void ChannelListReloadDialog::yes()
{
    close();
    if (ChannelListStore::acceptReload(m_prefs))
        context().bus().publish(ChannelListsChangedEvent{});
}

void ChannelListReloadDialog::no()
{
    close(); // the same offer comes back at the next opening of the player
}
