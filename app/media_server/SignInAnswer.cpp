/*
 * Reads token, user id and name from a sign-in answer in one pass without state, and gives nothing
 * as soon as a required part is missing.
 */
#include "media_server/SignInAnswer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace SignInAnswer {

std::optional<User> read(int status, const QByteArray &body)
{
    if (status != 200)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue token = document.object().value(QLatin1String("AccessToken"));
    // A missing "User" gives an empty object, so the id fails the text check below.
    const QJsonObject user = document.object().value(QLatin1String("User")).toObject();
    const QJsonValue userId = user.value(QLatin1String("Id"));
    if (!token.isString() || !userId.isString())
        return std::nullopt;
    return User{token.toString(), userId.toString(), user.value(QLatin1String("Name")).toString()};
}

} // namespace SignInAnswer
