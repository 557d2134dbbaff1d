/*
 * Signs in by code through a chain of asynchronous requests around one state value. check() learns
 * the server's version and whether codes are offered, initiate() obtains a code and its secret,
 * ask() polls with the secret, and exchange() trades an approved secret for the record that
 * signedIn carries. One timer spaces the polls, another replaces a code that has grown too old;
 * initiate(), cancel() and fail() stop both. check() has to come before start(), since it supplies
 * the address, the headers and the choice between GET and POST.
 */
#include "media_server/QuickConnect.h"

#include "media_server/MediaServerClient.h"
#include "media_server/ServerDialect.h"
#include "media_server/SignInAnswer.h"
#include "models/JsonTextWriter.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QVersionNumber>

Q_LOGGING_CATEGORY(lcQuickConnect, "tandrel.http.quickconnect")

namespace {

// Every Jellyfin answers these routes without the "/emby" prefix.
const QString kInfo = QStringLiteral("/System/Info/Public");
const QString kEnabled = QStringLiteral("/QuickConnect/Enabled");
const QString kInitiate = QStringLiteral("/QuickConnect/Initiate");
const QString kConnect = QStringLiteral("/QuickConnect/Connect");
const QString kAuthenticate = QStringLiteral("/Users/AuthenticateWithQuickConnect");

QByteArray secretBody(const QString &secret)
{
    JsonTextWriter writer;
    writer.beginObject();
    writer.key(QLatin1StringView("Secret"));
    writer.string(secret);
    writer.endObject();
    return writer.take().toUtf8();
}

} // namespace

QuickConnect::QuickConnect(QObject *parent) : QObject(parent), m_client(new HttpClient({}, this))
{
    m_client->options().connectTimeoutMs = MediaServerClient::kConnectLimitMs;
    m_client->options().answerTimeoutMs = MediaServerClient::kAnswerLimitMs;
    m_poll.setInterval(kPollMs);
    // Single-shot, so the next poll is timed from the answer to the last one: asked() starts it
    // again, and a slow server never has two polls waiting.
    m_poll.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, &QuickConnect::ask);
    m_lifetime.setInterval(kCodeLifetimeMs);
    m_lifetime.setSingleShot(true);
    connect(&m_lifetime, &QTimer::timeout, this, [this] {
        qCDebug(lcQuickConnect) << "code expired, asking for another";
        initiate();
    });
}

// Compares number by number, not as text: "10.8.13" is below 10.9 and gives true, "10.10.3" is
// above it and gives false. A version that cannot be read also gives false, so POST is tried first
// and initiate() falls back on a 405.
bool QuickConnect::startsByGet(const QString &version)
{
    const QVersionNumber number = QVersionNumber::fromString(version);
    return !number.isNull() && number < QVersionNumber(10, 9);
}

void QuickConnect::setState(State state)
{
    if (m_state == state)
        return;
    // Stored before the signal, because a listener may read state() or call start() from inside
    // it.
    m_state = state;
    emit stateChanged();
}

void QuickConnect::check(const ServerSignIn::Account &account)
{
    cancel();
    m_account = account;
    // Set once on the client's options; the requests below pass no headers of their own.
    m_client->options().headers = ServerSignIn::signInHeaders(account.deviceId, account.version);
    setState(State::Checking);
    // The version is read before the offer is asked for, so m_startByGet is settled by the time
    // Available is announced and a listener starts at once.
    m_client->get(m_account.address + kInfo, this, [this](const HttpResponse &info) {
        m_startByGet = startsByGet(info.json().object().value(QLatin1String("Version")).toString());
        m_client->get(m_account.address + kEnabled, this, [this](const HttpResponse &enabled) {
            // The answer is a bare true or false, which is neither an object nor an array. In
            // brackets it becomes [true], whose first element is read; a body that is not JSON
            // gives an empty array and so false.
            const QJsonDocument answer = QJsonDocument::fromJson("[" + enabled.body + "]");
            const bool on = enabled.status == 200 && answer.array().at(0).toBool();
            qCDebug(lcQuickConnect) << "codes" << (on ? "offered" : "not offered") << "at" << m_account.address;
            setState(on ? State::Available : State::Unavailable);
        });
    });
}

void QuickConnect::start()
{
    // Ignored while a code is awaited or being exchanged, so a second call cannot replace the code
    // on screen, and before check() has found that codes are offered.
    if (m_state != State::Available && m_state != State::Failed)
        return;
    initiate();
}

void QuickConnect::cancel()
{
    m_client->abortAll();
    m_poll.stop();
    m_lifetime.stop();
    m_secret.clear();
    if (!m_code.isEmpty()) {
        m_code.clear();
        emit codeChanged();
    }
    // These states are reached only after the server offered codes, so Available still holds. The
    // change is announced: a listener that starts on Available must disconnect before it cancels.
    if (m_state == State::Waiting || m_state == State::SigningIn || m_state == State::Failed)
        setState(State::Available);
}

// Serves the first request and every renewal. On a renewal the state is already Waiting, so
// nothing is announced, and the old code stays in place until started() overwrites it.
void QuickConnect::initiate()
{
    m_client->abortAll();
    m_poll.stop();
    m_lifetime.stop();
    setState(State::Waiting);
    const QString url = m_account.address + kInitiate;
    auto done = [this](const HttpResponse &response) { started(response); };
    if (m_startByGet)
        m_client->get(url, this, done);
    else
        m_client->postJson(url, {}, this, [this, url, done](const HttpResponse &response) {
            // A server whose version could not be read and that only takes the older form.
            if (response.status == 405) {
                // Kept for the renewals, which then go straight to GET until the next check()
                // reads the version again.
                m_startByGet = true;
                m_client->get(url, this, done);
                return;
            }
            started(response);
        });
}

void QuickConnect::started(const HttpResponse &response)
{
    const QJsonObject answer = response.json().object();
    const QString code = answer.value(QLatin1String("Code")).toString();
    const QString secret = answer.value(QLatin1String("Secret")).toString();
    // A 200 alone is not enough: without the code there is nothing to show, and without the secret
    // nothing to poll with.
    if (response.status != 200 || code.isEmpty() || secret.isEmpty()) {
        fail(response.status == 401 || response.status == 403 ? tr("This server does not take sign-in codes")
                                                              : ServerFailure::describe(response));
        return;
    }
    m_secret = secret;
    m_code = code;
    emit codeChanged();
    // The lifetime counts from the code's arrival. With the default 600000 ms and a poll every
    // 5000 ms, a code is asked about at most some 120 times.
    m_lifetime.start();
    m_poll.start();
}

void QuickConnect::ask()
{
    QUrlQuery query;
    // Encoded by hand because QUrlQuery leaves a plus sign as it is, and a server may read that as
    // a space: "a+b" goes out as "a%2Bb".
    query.addQueryItem(QStringLiteral("secret"), QString::fromLatin1(QUrl::toPercentEncoding(m_secret)));
    m_client->get(m_account.address + kConnect + QLatin1Char('?') + query.toString(QUrl::FullyEncoded), this,
                  [this](const HttpResponse &response) { asked(response); });
}

// Sorts one poll's answer by its status. Whatever is neither a lost code, a refusal nor an
// approval, such as a 500 or a 200 with Authenticated false, starts the poll timer again. There is
// no count of tries; the lifetime timer bounds them by replacing the code.
void QuickConnect::asked(const HttpResponse &response)
{
    // The server forgets a code once it expires.
    if (response.status == 404) {
        qCDebug(lcQuickConnect) << "code no longer known, asking for another";
        initiate();
        return;
    }
    // Switched off on the server while the code was shown.
    if (response.status == 401 || response.status == 403) {
        fail(tr("This server does not take sign-in codes"));
        return;
    }
    if (response.status == 200 && response.json().object().value(QLatin1String("Authenticated")).toBool()) {
        exchange();
        return;
    }
    // Not yet approved, or a passing failure: asked again.
    m_poll.start();
}

void QuickConnect::exchange()
{
    // An expiry during the exchange would call initiate(), which aborts the client's requests and
    // asks for a new code although this one was approved.
    m_lifetime.stop();
    setState(State::SigningIn);
    m_client->postJson(m_account.address + kAuthenticate, secretBody(m_secret), this, [this](const HttpResponse &response) {
        const std::optional<SignInAnswer::User> user = SignInAnswer::read(response.status, response.body);
        if (!user) {
            fail(ServerFailure::message(response));
            return;
        }
        ServerSignIn::Account account = m_account;
        account.userName = user->userName;
        // The record is built from a copy without the password; m_account keeps what check() was
        // given.
        account.password.clear();
        // The server has just answered routes without the prefix, so later lookups for this
        // address choose that form.
        ServerDialect::remember(account.address, ServerDialect::Current);
        const NetworkFolder record = ServerSignIn::record(account, *user, ServerDialect::Current);
        m_secret.clear();
        m_code.clear();
        emit codeChanged();
        setState(State::Available);
        emit signedIn(record);
    });
}

void QuickConnect::fail(const QString &message)
{
    m_poll.stop();
    m_lifetime.stop();
    m_secret.clear();
    // Set before the state changes, so a listener that reads failure() on Failed finds this
    // message.
    m_failure = message;
    if (!m_code.isEmpty()) {
        m_code.clear();
        emit codeChanged();
    }
    qCDebug(lcQuickConnect) << "sign-in by code stopped:" << message;
    setState(State::Failed);
}
