#pragma once
#include "tool/Preferences.h"

#include <QString>

// The only process-wide values kept in memory.
class Global
{
public:
    static Preferences pref;
    static QString deviceInfo;
    static double screenWidth;
    static QString countryCode; // "CN" once a CN locale was seen; never set back

    // Starts opening the store and computing the device description; waits for neither.
    static void init();
    static void _getShardpreferences();
    static void _setDevice();

    static QString storePath();
    static void setStorePathForTesting(const QString &path); // also drops the open store
};
