/*
 * Pairs a menu's label with its entries and converts the result to a map keyed by field name.
 */
#include "files/players/PlayerMenu.h"

#include <QCoreApplication>

PlayerMenu PlayerMenu::make(const QString &label, const QStringList &entries, int selected)
{
    // The selected argument is ignored here: index 0 is the only one valid for a single entry.
    if (entries.isEmpty())
        return {label, {QCoreApplication::translate("PlayerMenu", "Default")}, 0, true};
    return {label, entries, selected, false};
}

QVariantMap PlayerMenu::toVariant() const
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("entries"), entries},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("placeholder"), placeholder}};
}
