#pragma once
#include "models/NetworkFolder.h"
#include "tool/Preferences.h"

// The stored records made from one server account: the WebDAV server list, both sections'
// sources and their chosen sources. When the account is edited or signed in again, they
// all follow it in place, so nothing is duplicated and the chosen source stays chosen.
class ServerRecords
{
public:
    // Same kind of server (WebDAV, or a media server), same address, same user.
    static bool sameAccount(const NetworkFolder &record, const NetworkFolder &account);

    // Every stored record of `before`'s account takes `after`'s address, user, password and
    // sign-in; a record that also bore `before`'s name takes `after`'s. Each record keeps
    // its own folder, section and kind. Keys with nothing to change are not written.
    static void follow(Preferences &prefs, const NetworkFolder &before, const NetworkFolder &after);
    // One record as follow() changes it (unchanged when it is of another account).
    static NetworkFolder followed(const NetworkFolder &record, const NetworkFolder &before, const NetworkFolder &after);
};
