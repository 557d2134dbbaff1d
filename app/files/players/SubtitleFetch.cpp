/*
 * Downloads a subtitle and reports one of three outcomes through done, passing text only when
 * decoding succeeded.
 */
#include "files/players/SubtitleFetch.h"

#include "platform/http/HttpClient.h"
#include "platform/text/TextDecoding.h"

#include <QUrl>

namespace SubtitleFetch {

bool isRemote(const QString &location)
{
    // A case-sensitive substring match, so an address embedded further along in location counts as
    // remote too.
    return location.contains(QLatin1String("http://")) || location.contains(QLatin1String("https://"));
}

void fetch(HttpClient &client, const QString &url, const HttpHeaders &headers, const QObject *context, Done done)
{
    const QString address = QUrl(url).toString(QUrl::FullyEncoded);
    client.get(address, context, [done](const HttpResponse &response) {
        // Status 0 stands for no answer and must be tested first, or the check for 200 below would
        // report it as Refused.
        if (response.status == 0) {
            done(Outcome::Failed, {});
            return;
        }
        if (response.status != 200) {
            done(Outcome::Refused, {});
            return;
        }
        const std::optional<QString> text = TextDecoding::decode(response.body);
        done(text ? Outcome::Text : Outcome::Failed, text.value_or(QString()));
    }, headers);
}

} // namespace SubtitleFetch
