#pragma once
// From the home screen of a fresh program: TV → add a channel list by typing its address →
// Return on the new row plays it. Every key is an X11 key event.
#include "DesktopSession.h"

#include <QUrl>

// Leaves the focus on the new row, ready for Return.
inline void addListByKeys(const DesktopSession &desktop, const QUrl &list)
{
    desktop.key(QStringLiteral("Return")); // the TV cell has the first focus
    desktop.key(QStringLiteral("Return")); // "Add PlayList"
    desktop.type(QStringLiteral("Bench"));
    desktop.key(QStringLiteral("Return"));
    desktop.type(list.toString());
    desktop.key(QStringLiteral("KP_Enter"));
    QTest::qWait(1000);
}

inline void playListByKeys(const DesktopSession &desktop, const QUrl &list)
{
    addListByKeys(desktop, list);
    desktop.key(QStringLiteral("Return"));
}
