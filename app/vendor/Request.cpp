/*
 * Posts signed forms to the vendor service. postWithSession sets the language header and the time
 * limits, has signedFields append the user, time and signature, and passes the parsed answer to
 * the caller's function. Each call creates its own HttpClient, which is deleted after the answer
 * or when the caller's context is destroyed.
 */
#include "vendor/Request.h"

#include "build_settings.h"
#include "global/Global.h"
#include "tool/Crypto.h"
#include "tool/PrefKeys.h"
#include "vendor/VendorAnswer.h"

#include <QJsonDocument>

namespace {

constexpr int kLimitMs = 10000;

QString userIdentifier(const Preferences &prefs)
{
    // Same key as AppUpdates registers under, provided Global::deviceInfo equals the description
    // used there; otherwise the uid stays empty.
    const QString stored = prefs.getText(PrefKeys::cachedUser + Global::deviceInfo).value_or(QString());
    if (stored.isEmpty())
        return {};
    // Text that does not decrypt or parse becomes an empty object and so an empty id.
    return QJsonDocument::fromJson(aesDecode(stored).toUtf8()).object().value(QLatin1String("id")).toString();
}

} // namespace

HttpClient::Fields Request::signedFields(const Preferences &prefs, HttpClient::Fields fields, qint64 nowMs)
{
    const QString uid = userIdentifier(prefs);
    // The first ten digits of current milliseconds are whole seconds: 1700000000123 gives
    // "1700000000".
    const QString timestamp = QString::number(nowMs).left(10);
    fields.append({QStringLiteral("uid"), uid});
    fields.append({QStringLiteral("timestamp"), timestamp});
    // Uses the very strings sent as uid and timestamp; the signed text and those fields must stay
    // identical.
    fields.append({QStringLiteral("sign"), aesEncode(QString::fromUtf8(BuildSettings::signPrefix) + uid + timestamp)});
    return fields;
}

void Request::postWithSession(const QString &baseUrl, const Preferences &prefs, const QString &path,
                              const HttpClient::Fields &fields, qint64 nowMs, const QObject *context, Answer done)
{
    HttpOptions options;
    options.baseUrl = QUrl(baseUrl);
    options.headers = {{"accept-language", Global::countryCode == QLatin1String("CN") ? "zh-CN" : "en-US"}};
    options.connectTimeoutMs = kLimitMs;
    options.receiveTimeoutMs = kLimitMs;
    auto *client = new HttpClient(options);
    client->postMultipart(path, signedFields(prefs, fields, nowMs), client, [client, done](const HttpResponse &response) {
        client->deleteLater();
        done(VendorAnswer::object(response));
    });
    // The caller may be gone by the answer: then nothing more happens.
    QObject::connect(context, &QObject::destroyed, client, [client] { client->deleteLater(); });
}
