/*
 * Turns the stored guide's info into one translated sentence or two for the user, where a failed
 * refresh takes precedence over unread addresses and an empty string means there is nothing to
 * tell.
 */
#include "atv/guide/GuideStatus.h"

#include <QCoreApplication>

namespace {
// GuideStatus is no QObject and so has no tr() of its own; this one supplies the translation
// context.
QString tr(const char *text)
{
    return QCoreApplication::translate("GuideStatus", text);
}
} // namespace

QString GuideStatus::textOf(const GuideInfo &info)
{
    // A failed refresh leaves the fetch time of the earlier guide in place, so non-zero means
    // there is still one to show.
    const bool kept = info.fetchedAtMs != 0;
    switch (info.failure) {
    case GuideInfo::NotDownloaded:
        return (kept ? tr("The newest programme guide could not be downloaded; the one before it is kept.")
                     : tr("The programme guide could not be downloaded."))
               + u' ' + tr("It is tried again within the hour.");
    case GuideInfo::NotRead:
        return (kept ? tr("The newest programme guide could not be read; the one before it is kept.")
                     : tr("The programme guide could not be read."))
               + u' ' + tr("It is tried again within the hour.");
    case GuideInfo::NotStored:
        return (kept ? tr("The newest programme guide could not be stored; the one before it is kept.")
                     : tr("The programme guide could not be stored."))
               + u' ' + tr("It is tried again within the hour.");
    case GuideInfo::NoFailure:
        break;
    }
    // With 5 addresses tried and 2 unread this gives "2 of 5".
    if (kept && info.unreadAddresses > 0)
        return tr("%1 of %2 guide addresses could not be read.").arg(info.unreadAddresses).arg(info.addresses);
    return {};
}
