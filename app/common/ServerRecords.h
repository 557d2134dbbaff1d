#pragma once
#include "models/NetworkFolder.h"
#include "tool/Preferences.h"

#include <optional>

struct ScreenContext;

// An account was edited and every stored record of it followed: screens that speak with
// the account (an open folder, say) take the new one.
struct ServerAccountEditedEvent
{
    NetworkFolder before;
    NetworkFolder after;
};

// The stored records made from one server account: the WebDAV server list, both sections'
// sources and their chosen sources. When the account is edited or signed in again, they
// all follow it in place, so nothing is duplicated and the chosen source stays chosen.
class ServerRecords
{
public:
    // Same kind of server (WebDAV, or a media server), same address, same user.
    static bool sameAccount(const NetworkFolder &record, const NetworkFolder &account);
    // The same account with the same password: nothing to follow.
    static bool sameCredentials(const NetworkFolder &record, const NetworkFolder &account);

    // Every stored record of `before`'s account takes `after`'s address, user, password and
    // sign-in; a record that also bore `before`'s name takes `after`'s. Each record keeps
    // its own folder, section and kind. Written through a SourceDirectory of the store,
    // which tells nobody.
    static void follow(Preferences &prefs, const NetworkFolder &before, const NetworkFolder &after);
    // follow() through the context's SourceDirectory, which tells its event channel.
    static void follow(const ScreenContext &context, const NetworkFolder &before, const NetworkFolder &after);
    // One record as follow() changes it (unchanged when it is of another account).
    static NetworkFolder followed(const NetworkFolder &record, const NetworkFolder &before, const NetworkFolder &after);
    // The WebDAV server list's entry of the account, which names the server (a source made
    // from it bears its folder's name); nullopt when the list holds none.
    static std::optional<NetworkFolder> serverEntry(const Preferences &prefs, const NetworkFolder &account);
};
