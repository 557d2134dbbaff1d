#pragma once
#include "media_server/ServerDialect.h"
#include "media_server/ServerFailure.h"
#include "media_server/SignInAnswer.h"
#include "models/NetworkFolder.h"

#include <QObject>

#include <functional>
#include <optional>

class HttpClient;
struct HttpResponse;

// Signs in to an Emby or Jellyfin server by user name and password and builds the source
// record that every later request takes its identity from, and the request form the server
// took. A server that does not answer the "/emby" route (404) is asked without the prefix.
class ServerSignIn : public QObject
{
    Q_OBJECT
public:
    struct Account
    {
        QString kind; // "Emby" or "Jellyfin"
        QString name;
        QString address; // formed: scheme, host, port, no trailing "/"
        QString userName;
        QString password;
        QString deviceId;
        QString version;
    };
    using Done = std::function<void(const std::optional<NetworkFolder> &record)>;

    explicit ServerSignIn(QObject *parent = nullptr);

    // The server address as the typed text and the chosen scheme form it.
    static QString formAddress(const QString &scheme, const QString &typed);
    // The identity sent with the sign-in, and the one stored for the later requests.
    static QString signInAuthorization(const QString &deviceId, const QString &version);
    static QString storedAuthorization(const QString &userId, const QString &deviceId, const QString &version);
    // The headers of a request made before the sign-in: the identity in both forms, no token.
    static HttpHeaders signInHeaders(const QString &deviceId, const QString &version);
    // The source record a sign-in answer gives for the account, in the given form.
    static NetworkFolder record(const Account &account, const SignInAnswer::User &user, ServerDialect::Kind dialect);

    // `done` runs once, unless this object goes first.
    void start(const Account &account, Done done);
    // Why the last sign-in gave no record.
    ServerFailure::SignIn failure() const { return m_failure; }
    // The same in the user's words.
    QString failureText() const { return m_failureText; }

private:
    void send(bool current);
    void finish(const HttpResponse &response);

    Account m_account;
    Done m_done;
    HttpClient *m_client;
    ServerDialect::Kind m_dialect = ServerDialect::Prefixed;
    bool m_askedBothForms = false;
    ServerFailure::SignIn m_failure = ServerFailure::SignIn::None;
    QString m_failureText;
};
