#pragma once
#include <QString>

// What a media server session announces for a call: the records read and, when the call
// failed, the words for it (ServerFailure) and whether the server had signed the account
// out (SignInRepair). A listing that fails part way keeps the records read before.
template <typename T>
struct ServerAnswer
{
    T value{};
    bool failed = false;
    bool signedOut = false;
    QString failure;
};
