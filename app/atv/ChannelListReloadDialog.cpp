#include "atv/ChannelListReloadDialog.h"

#include "atv/ChannelListUpdateCheck.h"

ChannelListReloadDialog::ChannelListReloadDialog(Preferences prefs, QObject *parent)
    : Screen(QStringLiteral("atv/ChannelListReloadDialogView.qml"), true, parent), m_prefs(std::move(prefs))
{
    setReady(true);
}

void ChannelListReloadDialog::yes()
{
    close();
    ChannelListUpdateCheck::acceptReload(m_prefs);
}

void ChannelListReloadDialog::no()
{
    close(); // the same offer comes back at the next opening of the player
}
