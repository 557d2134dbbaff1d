#pragma once
#include <QMetaType>
#include <QString>

// The channel whose programmes a day page shows, by its name in the list.
struct ProgrammeDayArgs
{
    QString channel;
    bool operator==(const ProgrammeDayArgs &) const = default;
};

Q_DECLARE_METATYPE(ProgrammeDayArgs)
