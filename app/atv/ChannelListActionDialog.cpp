#include "atv/ChannelListActionDialog.h"

ChannelListActionDialog::ChannelListActionDialog(QObject *parent)
    : Screen(QStringLiteral("atv/ChannelListActionDialogView.qml"), true, parent)
{
    setReady(true);
}

void ChannelListActionDialog::rename()
{
    close(QVariant::fromValue(Action::Rename));
}

void ChannelListActionDialog::remove()
{
    close(QVariant::fromValue(Action::Delete));
}

ChannelListActionDialog::Action ChannelListActionDialog::actionOf(const QVariant &result)
{
    return result.metaType() == QMetaType::fromType<Action>() ? result.value<Action>() : Action::None;
}
