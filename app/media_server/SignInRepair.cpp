/*
 * Offers a new sign-in when a server answers 401, and carries the result back to the screen that
 * asked. Both offer() forms end in the second one, which opens the form and leaves the rest to its
 * result callback.
 */
#include "media_server/SignInRepair.h"

#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "common/ServerRecords.h"
#include "platform/http/HttpResponse.h"

#include <QPointer>

bool SignInRepair::signedOut(const HttpResponse &response)
{
    // A 401 that comes with an error text does not count.
    return response.errorText.isEmpty() && response.status == 401;
}

bool SignInRepair::offer(Screen *screen, const NetworkFolder &source, const HttpResponse &response,
                         std::function<void(const NetworkFolder &signedIn)> signedIn)
{
    return offer(screen, source, signedOut(response), std::move(signedIn));
}

bool SignInRepair::offer(Screen *screen, const NetworkFolder &source, bool signedOut,
                         std::function<void(const NetworkFolder &signedIn)> signedIn)
{
    if (!signedOut || !screen->isOpen())
        return false;
    // The screen may be destroyed while the form is open; the pointer then turns null.
    QPointer<Screen> owner(screen);
    return screen->context().open(
        {QStringLiteral("MediaServerAddPage"), QVariant::fromValue(source)},
        [owner, source, signedIn = std::move(signedIn)](const QVariant &result) {
            // A form closed without a record ends here.
            if (!owner || result.metaType() != QMetaType::fromType<NetworkFolder>())
                return;
            NetworkFolder after = result.value<NetworkFolder>();
            after.type = source.type;
            Preferences prefs = owner->context().prefs;
            ServerRecords::follow(prefs, source, after);
            // The records are updated even if the screen has closed meanwhile; its callback needs
            // it open.
            if (owner->isOpen())
                signedIn(ServerRecords::followed(source, source, after));
        });
}
