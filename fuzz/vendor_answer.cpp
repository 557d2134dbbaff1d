// The vendor service's answers: device registration and the update query.
#include "vendor/VendorAnswer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HttpResponse response;
    response.status = 200;
    response.body = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QJsonObject> answer = VendorAnswer::object(response);
    if (!answer)
        return 0;
    (void)VendorAnswer::registeredUser(*answer);
    const VendorAnswer::UpdateOffer offer = VendorAnswer::updateOffer(*answer);
    if (!offer.answered && (offer.available || offer.forced))
        __builtin_trap(); // a refused query never offers an update
    return 0;
}
