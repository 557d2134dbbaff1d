#pragma once
#include "media_server/ServerFailure.h"
#include "media_server/ServerSignIn.h"
#include "models/NetworkFolder.h"

#include <QObject>
#include <QTimer>

class HttpClient;
struct HttpResponse;

// Signs in to a Jellyfin server by a code approved on another device, with no user name or
// password: asks whether the server offers it, starts a request (POST on 10.9 and later, GET
// on 10.8, as the server's version says), shows its six-digit code, asks every few seconds
// whether it was approved, then exchanges the secret for the same answer a password sign-in
// gives. A code lives ten minutes on the server: an expired one is replaced by a new one.
// The secret and the token are never logged.
class QuickConnect : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Checking, Unavailable, Available, Waiting, SigningIn, Failed };
    static constexpr int kPollMs = 5000;
    static constexpr int kCodeLifetimeMs = 10 * 60 * 1000;

    explicit QuickConnect(QObject *parent = nullptr);

    void setPollMs(int ms) { m_poll.setInterval(ms); }
    void setCodeLifetimeMs(int ms) { m_lifetime.setInterval(ms); }

    // Asks the server at the account's address whether it takes codes (cancels a sign-in).
    void check(const ServerSignIn::Account &account);
    // Starts a sign-in by code at the checked address.
    void start();
    // Stops asking; the code is forgotten.
    void cancel();

    State state() const { return m_state; }
    QString code() const { return m_code; }
    QString address() const { return m_account.address; }
    // Why the sign-in stopped (State::Failed).
    QString failure() const { return m_failure; }

    // "10.8.13" -> whether that server starts a request by GET.
    static bool startsByGet(const QString &version);

Q_SIGNALS:
    void stateChanged();
    void codeChanged();
    void signedIn(const NetworkFolder &record);

private:
    void setState(State state);
    void initiate();
    void started(const HttpResponse &response);
    void ask();
    void asked(const HttpResponse &response);
    void exchange();
    void fail(const QString &message);

    ServerSignIn::Account m_account;
    HttpClient *m_client;
    State m_state = State::Idle;
    bool m_startByGet = false;
    QString m_code;
    QString m_secret;
    QString m_failure;
    QTimer m_poll;
    QTimer m_lifetime;
};
