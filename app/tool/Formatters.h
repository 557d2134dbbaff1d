#pragma once
#include <QDateTime>
#include <QString>

// Durations are whole microseconds; positions in lists and players.
QString durationFomat(qint64 microseconds);
// Sizes in binary units; stays with "TB" beyond 1024^5 rather than running off the unit list.
QString formatFileSize(qint64 bytes);
QString formatDate(const QDateTime &dateTime);
