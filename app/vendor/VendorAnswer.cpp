/*
 * Reduces a vendor HTTP response to a JSON object, then to single values; a missing or wrongly
 * typed field reads as 0 or an empty string.
 */
#include "vendor/VendorAnswer.h"

#include <QJsonDocument>

namespace VendorAnswer {

std::optional<QJsonObject> object(const HttpResponse &response)
{
    bool ok = false;
    const QJsonDocument document = response.json(&ok);
    if (!response.isSuccess() || !ok || !document.isObject())
        return std::nullopt;
    return document.object();
}

QString registeredUser(const QJsonObject &answer)
{
    return answer.value(QLatin1String("user")).toString();
}

UpdateOffer updateOffer(const QJsonObject &answer)
{
    UpdateOffer offer;
    offer.answered = answer.value(QLatin1String("succeed")).toInt() != 0;
    if (!offer.answered) {
        offer.error = answer.value(QLatin1String("error_desc")).toString();
        return offer;
    }
    // Only exactly 1 offers an update, while any non-zero forced_update forces: 2 in both gives
    // forced without available.
    offer.available = answer.value(QLatin1String("update")).toInt() == 1;
    offer.forced = answer.value(QLatin1String("forced_update")).toInt() != 0;
    return offer;
}

} // namespace VendorAnswer
