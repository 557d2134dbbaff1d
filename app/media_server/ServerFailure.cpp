/*
 * Puts a failed HTTP answer into words for the user, by two routes. describe() serves requests in
 * general and looks at the status before the body. A sign-in is first sorted into a kind by
 * ofSignIn(), from which message() takes a fixed sentence or falls back to wording based on the
 * answer itself. Nothing is kept between calls.
 */
#include "media_server/ServerFailure.h"

#include "platform/http/FailureText.h"
#include "platform/http/HttpResponse.h"

#include <QJsonDocument>
#include <QJsonObject>

QString ServerFailure::describe(const HttpResponse &response)
{
    if (!response.isSuccess())
        return FailureText::of(response, FailureText::Wanted::ServerPage);
    // Reached with a success status only, so unreadable() is left for a body that is no web page
    // either.
    if (FailureText::isWebPage(response))
        return FailureText::webPage(FailureText::Wanted::ServerPage);
    return unreadable();
}

QString ServerFailure::unreadable()
{
    return tr("The server's answer could not be read");
}

bool ServerFailure::timedOut(const HttpResponse &response)
{
    // The flag counts only while no status has arrived.
    return response.status == 0 && response.timedOut;
}

ServerFailure::SignIn ServerFailure::ofSignIn(const HttpResponse &response)
{
    if (response.status == 0)
        return timedOut(response) ? SignIn::TooSlow : SignIn::Unreachable;
    if (response.status == 401)
        return SignIn::WrongCredentials;
    // A web server of another kind: no such route, or a page where the account should be.
    if (response.status == 404 || response.status == 405)
        return SignIn::NotMediaServer;
    if (response.status >= 200 && response.status < 300) {
        // A body that is not JSON gives a null document, so an empty 204 ends as NotMediaServer,
        // while {"AccessToken":5} passes and becomes Other.
        const QJsonDocument answer = QJsonDocument::fromJson(response.body);
        if (!answer.isObject() || !answer.object().contains(QLatin1String("AccessToken")))
            return SignIn::NotMediaServer;
    }
    return SignIn::Other;
}

QString ServerFailure::message(SignIn failure)
{
    // Without a default label, compilers can warn about a new kind that has no sentence.
    switch (failure) {
    case SignIn::None: return {};
    case SignIn::Unreachable: return tr("Cannot Reach The Server");
    case SignIn::WrongCredentials: return tr("Wrong User Name Or Password");
    case SignIn::NotMediaServer: return tr("Not A Media Server At This Address");
    case SignIn::TooSlow: return tr("The Server Took Too Long");
    case SignIn::Other: break;
    }
    return tr("The server did not accept the sign-in; try again later");
}

QString ServerFailure::message(const HttpResponse &response)
{
    // Other splits here: a 200 becomes unreadable(), a 500 is worded from its status.
    const SignIn failure = ofSignIn(response);
    if (failure != SignIn::Other)
        return message(failure);
    // A 2xx answer with a token that is not one, or no user with it.
    if (response.status >= 200 && response.status < 300)
        return unreadable();
    return FailureText::of(response, FailureText::Wanted::ServerPage);
}
