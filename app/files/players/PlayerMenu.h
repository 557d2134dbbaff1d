#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One menu of a player's control row: a label, its entries and the highlighted one. A menu
// with nothing to offer shows a single "Default" entry whose choice only closes it.
struct PlayerMenu
{
    QString label;
    QStringList entries;
    int selected = 0;
    bool placeholder = false;

    static PlayerMenu make(const QString &label, const QStringList &entries, int selected);
    QVariantMap toVariant() const;
};
