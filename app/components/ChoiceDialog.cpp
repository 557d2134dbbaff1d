/*
 * Offers a list of choices to QML as parallel label and button name lists, and closes with the key
 * of the chosen position. choose() wraps that key in a private type, which choiceOf() alone can
 * unwrap.
 */
#include "components/ChoiceDialog.h"

namespace {
// The result carries its own type, so a dialog's key never passes for another screen's result.
struct ChosenKey
{
    QString key;
};
} // namespace

Q_DECLARE_METATYPE(ChosenKey)

ChoiceDialog::ChoiceDialog(const ScreenContext &context, QList<Choice> choices, const QString &markedKey, QObject *parent)
    : Screen(context, QStringLiteral("components/ChoiceDialogView.qml"), true, parent), m_choices(std::move(choices))
{
    // An empty marked key skips the loop and leaves -1. If several choices share the key, the last
    // one is marked.
    for (int i = 0; i < m_choices.size() && !markedKey.isEmpty(); ++i) {
        if (m_choices.at(i).key == markedKey)
            m_marked = i;
    }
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
    // An index outside the list leaves the dialog open.
    if (index < 0 || index >= m_choices.size())
        return;
    close(QVariant::fromValue(ChosenKey{m_choices.at(index).key}));
}

QString ChoiceDialog::choiceOf(const QVariant &result)
{
    return result.metaType() == QMetaType::fromType<ChosenKey>() ? result.value<ChosenKey>().key : QString();
}
