/*
 * Keeps one protected JSON object in the preferences that maps a source to its guide address;
 * writing reads the whole object, changes one entry and puts it back.
 */
#include "atv/guide/GuideAddresses.h"

#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

QString GuideAddresses::typedFor(const Preferences &prefs, const QString &source)
{
    if (source.isEmpty())
        return {};
    return prefs.getProtectedObject(PrefKeys::cachedGuideUrls).value_or(QJsonObject()).value(source).toString();
}

void GuideAddresses::setTypedFor(Preferences &prefs, const QString &source, const QString &guideUrl)
{
    QJsonObject addresses = prefs.getProtectedObject(PrefKeys::cachedGuideUrls).value_or(QJsonObject());
    const QString trimmed = guideUrl.trimmed();
    if (trimmed.isEmpty())
        addresses.remove(source);
    else
        addresses.insert(source, trimmed);
    // With the last entry gone the key itself is dropped rather than an empty object stored.
    if (addresses.isEmpty())
        prefs.remove(PrefKeys::cachedGuideUrls);
    else
        prefs.setProtectedObject(PrefKeys::cachedGuideUrls, addresses);
}
