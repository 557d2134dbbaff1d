#pragma once
#include "platform/http/HttpResponse.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Reading what the vendor service answers. Every answer comes from outside, so anything of
// the wrong shape reads as no answer, never as a half-filled one.
namespace VendorAnswer {

// A JSON object from a 2xx answer, else nothing.
std::optional<QJsonObject> object(const HttpResponse &response);

// The protected user record a device registration hands back; empty when there is none.
QString registeredUser(const QJsonObject &answer);

struct UpdateOffer
{
    bool answered = false; // false: the service refused the query, `error` says why
    QString error;
    bool available = false;
    bool forced = false;
};
UpdateOffer updateOffer(const QJsonObject &answer);

} // namespace VendorAnswer
