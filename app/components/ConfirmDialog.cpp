#include "components/ConfirmDialog.h"

namespace {
// Its own type, so no other screen's result passes for a confirmation.
struct Confirmed
{
};
} // namespace

Q_DECLARE_METATYPE(Confirmed)

ConfirmDialog::ConfirmDialog(const ScreenContext &context, QString message, QString confirmLabel, QObject *parent)
    : Screen(context, QStringLiteral("components/ConfirmDialogView.qml"), true, parent),
      m_message(std::move(message)), m_confirmLabel(std::move(confirmLabel))
{
    setReady(true);
}

void ConfirmDialog::confirm()
{
    close(QVariant::fromValue(Confirmed{}));
}

bool ConfirmDialog::confirmed(const QVariant &result)
{
    return result.metaType() == QMetaType::fromType<Confirmed>();
}
