#pragma once
#include "models/NetworkFolder.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class Screen;

// A WebDAV server that turned the account away: the words for it, and the way out, which is
// editing the server in place rather than adding it again.
class WebdavRefusal
{
    Q_DECLARE_TR_FUNCTIONS(WebdavRefusal)
public:
    static QString message();
    // Says so, then offers to edit the server (one focused choice; Back declines).
    static void offer(Screen *screen, std::function<void()> edit);
    // offer() with the edit form of the account's server behind it. A saved edit is stored
    // in every record of that account, told to the open screens (ServerAccountEditedEvent)
    // and handed to `edited`; a declined or cancelled one changes nothing.
    static void offerEdit(Screen *screen, const NetworkFolder &account,
                          std::function<void(const NetworkFolder &edited)> edited);
};
