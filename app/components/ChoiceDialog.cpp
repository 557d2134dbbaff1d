#include "components/ChoiceDialog.h"

namespace {
// The result carries its own type, so a dialog's key never passes for another screen's result.
struct ChosenKey
{
    QString key;
};
} // namespace

Q_DECLARE_METATYPE(ChosenKey)

ChoiceDialog::ChoiceDialog(const ScreenContext &context, QList<Choice> choices, QObject *parent)
    : Screen(context, QStringLiteral("components/ChoiceDialogView.qml"), true, parent), m_choices(std::move(choices))
{
    setReady(true);
}

QStringList ChoiceDialog::labels() const
{
    QStringList out;
    for (const Choice &choice : m_choices)
        out.append(choice.label);
    return out;
}

QStringList ChoiceDialog::buttonNames() const
{
    QStringList out;
    for (const Choice &choice : m_choices)
        out.append(choice.buttonName);
    return out;
}

void ChoiceDialog::choose(int index)
{
    if (index < 0 || index >= m_choices.size())
        return;
    close(QVariant::fromValue(ChosenKey{m_choices.at(index).key}));
}

QString ChoiceDialog::choiceOf(const QVariant &result)
{
    return result.metaType() == QMetaType::fromType<ChosenKey>() ? result.value<ChosenKey>().key : QString();
}
