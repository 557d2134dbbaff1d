#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// A media server's answer to a sign-in, read apart from the call so that anything a server
// may send can be tried against it.
namespace SignInAnswer {

struct User
{
    QString token;
    QString userId;
    QString userName; // the account's name as the server spells it; may be empty
};

// Nothing unless the answer is a 200 whose JSON object holds a text token and a text user id.
std::optional<User> read(int status, const QByteArray &body);

} // namespace SignInAnswer
