#pragma once
#include <QCoreApplication>
#include <QString>

struct HttpResponse;

// The user's sentence for a request that gave nothing usable: what happened (the status the
// server answered, no connection, too slow, too large) and what to check. One mapping for
// every screen, so the same failure reads the same wherever it happens.
class FailureText
{
    Q_DECLARE_TR_FUNCTIONS(FailureText)
public:
    // What the address was asked for: it decides the words for "nothing there".
    enum class Wanted { ChannelList, Guide, ServerPage };

    // For a transport failure, a status other than 2xx, or an empty 2xx answer.
    static QString of(const HttpResponse &response, Wanted wanted);
    // A 2xx answer that is a web page where a list was expected (a portal, a login page).
    static bool isWebPage(const HttpResponse &response);
    static QString webPage(Wanted wanted);
};
