#pragma once
#include "models/NetworkFolder.h"

#include <functional>

class Screen;
struct HttpResponse;

// A source the server signed out (its token refused: a changed password, or every device
// signed out) is signed in again in place rather than added anew.
class SignInRepair
{
public:
    static bool signedOut(const HttpResponse &response);

    // When the answer says the source is signed out, opens its sign-in form and returns true.
    // A successful sign-in is stored in every record of that account (ServerRecords) and
    // handed to `signedIn`; a cancelled one changes nothing.
    static bool offer(Screen *screen, const NetworkFolder &source, const HttpResponse &response,
                      std::function<void(const NetworkFolder &signedIn)> signedIn);
    // The same, for an answer already known to say so or not.
    static bool offer(Screen *screen, const NetworkFolder &source, bool signedOut,
                      std::function<void(const NetworkFolder &signedIn)> signedIn);
};
