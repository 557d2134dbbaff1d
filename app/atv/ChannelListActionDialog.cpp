/*
 * Closes with the chosen action wrapped in a QVariant, which actionOf() turns back into an Action.
 */
#include "atv/ChannelListActionDialog.h"

ChannelListActionDialog::ChannelListActionDialog(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("atv/ChannelListActionDialogView.qml"), true, parent)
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
    // A result of another type, an empty QVariant included, reads as None.
    return result.metaType() == QMetaType::fromType<Action>() ? result.value<Action>() : Action::None;
}
