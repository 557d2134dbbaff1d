/*
 * Turns durations, sizes and dates into display text.
 */
#include "tool/Formatters.h"

#include <cmath>

namespace {
QString twoDigits(qint64 n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}
} // namespace

QString durationFomat(qint64 d)
{
    const qint64 hours = d / 3600000000LL;
    const qint64 minutes = d / 60000000LL - hours * 60;
    // Whole minutes are taken off the total seconds: 3725000000 gives 1 hour, 62 - 60 = 2 minutes
    // and 3725 - 3720 = 5 seconds, so "01:02:05".
    const qint64 seconds = d / 1000000LL - (d / 60000000LL) * 60;
    const QString h = twoDigits(hours);
    if (h == QLatin1String("00"))
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return h + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString formatFileSize(qint64 n)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB"};
    // Zero and negative sizes stop here because the logarithm below needs a positive number.
    if (n < 1)
        return QStringLiteral("0B");
    // The exponent picks the unit: 1536 gives 1, then 1536 / 1024 = 1.5 rounds to "2KB".
    int e = int(std::floor(std::log(double(n)) / std::log(1024.0)));
    e = std::min(e, 4);
    const double value = double(n) / std::pow(1024.0, e);
    return QString::number(std::llround(value)) + QLatin1String(units[e]);
}

QString formatDate(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd"));
}
