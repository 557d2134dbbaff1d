/*
 * Runs one sign-in at a time, from the typed account to a source record or a stored reason for
 * failure. start() keeps the account and callback and calls send() with the request form known for
 * the address; a first 404 makes send() run again with the other form. finish() then reads the
 * answer, sets the failure fields and calls back. The static functions build the address, headers
 * and record without touching that state.
 */
#include "media_server/ServerSignIn.h"

#include "media_server/MediaServerClient.h"
#include "media_server/ServerDialect.h"
#include "media_server/ServerPaths.h"
#include "media_server/SignInAnswer.h"
#include "models/JsonTextWriter.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpResponse.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString identity(const QString &deviceId, const QString &version)
{
    // Both the sign-in and the stored authorization are built on this text, so the server sees the
    // same device before and after. The values stand in quotes without escaping and must hold no
    // quotation mark.
    return QStringLiteral("Client=\"Tandrel\", Device=\"Mac\", DeviceId=\"%1\", Version=\"%2\"").arg(deviceId, version);
}

QByteArray credentialsBody(const QString &userName, const QString &password)
{
    JsonTextWriter writer;
    writer.beginObject();
    writer.key(QLatin1StringView("Username"));
    writer.string(userName);
    writer.key(QLatin1StringView("Pw"));
    writer.string(password);
    writer.endObject();
    return writer.take().toUtf8();
}

} // namespace

ServerSignIn::ServerSignIn(QObject *parent) : QObject(parent), m_client(new HttpClient({}, this))
{
    // The same limits as for later server requests; running into one shows up as status 0.
    m_client->options().connectTimeoutMs = MediaServerClient::kConnectLimitMs;
    m_client->options().answerTimeoutMs = MediaServerClient::kAnswerLimitMs;
}

QString ServerSignIn::formAddress(const QString &scheme, const QString &typed)
{
    QString address = typed.contains(QLatin1String("http")) ? typed : scheme + typed;
    // Request paths begin with "/", so a slash left here would be doubled.
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString ServerSignIn::signInAuthorization(const QString &deviceId, const QString &version)
{
    return QStringLiteral("Emby ") + identity(deviceId, version);
}

QString ServerSignIn::storedAuthorization(const QString &userId, const QString &deviceId, const QString &version)
{
    return QStringLiteral("Emby UserId=\"%1\", ").arg(userId) + identity(deviceId, version);
}

HttpHeaders ServerSignIn::signInHeaders(const QString &deviceId, const QString &version)
{
    // The empty second argument stands for the token, which does not exist before the sign-in.
    HttpHeaders headers = ServerDialect::identityHeaders(signInAuthorization(deviceId, version), {});
    headers.append({"User-Agent", QStringLiteral("Tandrel/%1").arg(version).toUtf8()});
    return headers;
}

NetworkFolder ServerSignIn::record(const Account &account, const SignInAnswer::User &user, ServerDialect::Kind dialect)
{
    NetworkFolder record;
    record.name = account.name;
    record.networkAddress = account.address;
    record.path = QString();
    record.userName = account.userName;
    record.password = account.password;
    // The stored identity needs the user id from the answer, so a record can be built only after a
    // successful sign-in.
    record.auth = storedAuthorization(user.userId, account.deviceId, account.version);
    record.protocol = account.kind;
    record.userID = user.userId;
    record.token = user.token;
    record.dialect = ServerDialect::name(dialect);
    return record;
}

void ServerSignIn::start(const Account &account, Done done)
{
    // Requests of an earlier sign-in are dropped before the account and callback are replaced, as
    // answers are handled with whatever these members hold.
    m_client->abortAll();
    m_account = account;
    m_done = std::move(done);
    m_askedBothForms = false;
    send(ServerDialect::of(m_account.address) == ServerDialect::Current);
}

void ServerSignIn::send(bool current)
{
    // Set on each send because device id and version come with the account.
    m_client->options().headers = signInHeaders(m_account.deviceId, m_account.version);
    const QString path = ServerDialect::path(ServerPaths::signIn(), current ? ServerDialect::Current : ServerDialect::Prefixed);
    m_client->postJson(m_account.address + path, credentialsBody(m_account.userName, m_account.password), this,
                       [this, current](const HttpResponse &response) {
                           // No such route in the form tried first: the other form is asked
                           // before the address is told to be no media server.
                           if (response.status == 404 && !std::exchange(m_askedBothForms, true)) {
                               send(!current);
                               return;
                           }
                           // Set before finish(), which writes the form into the record.
                           m_dialect = current ? ServerDialect::Current : ServerDialect::Prefixed;
                           if (response.status == 200)
                               ServerDialect::remember(m_account.address, m_dialect);
                           finish(response);
                       });
}

void ServerSignIn::finish(const HttpResponse &response)
{
    // Taken out before it is called, so it cannot run twice and may itself call start() with a new
    // callback.
    Done done = std::exchange(m_done, {});
    if (!done)
        return;
    const std::optional<SignInAnswer::User> user = SignInAnswer::read(response.status, response.body);
    if (!user) {
        // Both reasons are set before the callback runs, so it can already read failure() and
        // failureText().
        m_failure = ServerFailure::ofSignIn(response);
        m_failureText = ServerFailure::message(response);
        done(std::nullopt);
        return;
    }
    m_failure = ServerFailure::SignIn::None;
    m_failureText.clear();
    done(record(m_account, *user, m_dialect));
}
