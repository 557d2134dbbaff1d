/*
 * Decides whether two stored records belong to the same server account, and carries an account's
 * edited details over to records made from it. Matching uses kind, address and user name, while
 * the password counts only for sameCredentials. Updates across the stored lists and the lookup of
 * a server entry are handed to SourceDirectory.
 */
#include "common/ServerRecords.h"

#include "common/ScreenContext.h"
#include "common/SourceDirectory.h"

namespace {

bool isMediaServer(const std::optional<QString> &protocol)
{
    return protocol == QLatin1String("Emby") || protocol == QLatin1String("Jellyfin");
}

// Server entries and sources formed at different times may differ by a trailing "/".
QString addressOf(const NetworkFolder &record)
{
    QString address = record.networkAddress.value_or(QString());
    // One slash at most is dropped: "host/" equals "host", but "host//" does not.
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

bool ServerRecords::sameAccount(const NetworkFolder &record, const NetworkFolder &account)
{
    // Emby and Jellyfin count as one kind, so a record of either matches an account of the other;
    // a protocol that is neither of these nor Webdav matches nothing.
    const bool sameKind = isMediaServer(record.protocol) ? isMediaServer(account.protocol)
                                                         : record.protocol == QLatin1String("Webdav")
                                                               && account.protocol == QLatin1String("Webdav");
    // Two records without an address would compare equal, so an empty one is refused.
    return sameKind && !addressOf(account).isEmpty() && addressOf(record) == addressOf(account)
        && record.userName.value_or(QString()) == account.userName.value_or(QString());
}

bool ServerRecords::sameCredentials(const NetworkFolder &record, const NetworkFolder &account)
{
    return sameAccount(record, account) && record.password.value_or(QString()) == account.password.value_or(QString());
}

NetworkFolder ServerRecords::followed(const NetworkFolder &record, const NetworkFolder &before,
                                      const NetworkFolder &after)
{
    if (!sameAccount(record, before))
        return record;
    NetworkFolder result = record;
    // A record named differently from the old account keeps its name: after a rename from "A" to
    // "B", "A" becomes "B" but "Films" stays.
    if (record.name == before.name)
        result.name = after.name;
    result.networkAddress = after.networkAddress;
    result.userName = after.userName;
    result.password = after.password;
    if (isMediaServer(record.protocol)) {
        result.auth = after.auth;
        result.userID = after.userID;
        result.token = after.token;
    }
    return result;
}

void ServerRecords::follow(Preferences &prefs, const NetworkFolder &before, const NetworkFolder &after)
{
    // For callers that hold only the preferences: a temporary directory is made over them.
    SourceDirectory(prefs, nullptr).followAccount(before, after);
}

void ServerRecords::follow(const ScreenContext &context, const NetworkFolder &before, const NetworkFolder &after)
{
    context.sources().followAccount(before, after);
}

std::optional<NetworkFolder> ServerRecords::serverEntry(const Preferences &prefs, const NetworkFolder &account)
{
    return SourceDirectory(prefs, nullptr).serverEntry(account);
}
