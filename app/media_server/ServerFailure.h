#pragma once
#include <QCoreApplication>
#include <QString>

struct HttpResponse;

// The words for a failed server request: what happened to it and what to check (no
// connection, too slow, the status the server answered), or an answer that could not be read.
class ServerFailure
{
    Q_DECLARE_TR_FUNCTIONS(ServerFailure)
public:
    static QString describe(const HttpResponse &response);
    static QString unreadable();

    // What went wrong with a sign-in, as far as the answer tells.
    enum class SignIn { None, Unreachable, WrongCredentials, NotMediaServer, TooSlow, Other };
    static SignIn ofSignIn(const HttpResponse &response);
    static QString message(SignIn failure);
    // The sentence for a sign-in the answer gave no account for; for the kinds without a
    // fixed sentence, what the answer shows (its status, an answer that cannot be read).
    static QString message(const HttpResponse &response);
    // No answer came within the request's time limits.
    static bool timedOut(const HttpResponse &response);
};
