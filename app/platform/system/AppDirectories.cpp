/*
 * Works out folder paths afresh on each call; it keeps no state and does not create the folders.
 */
#include "platform/system/AppDirectories.h"

#include <QDir>
#include <QStandardPaths>

QString AppDirectories::documents()
{
    const QString fromEnv = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    // A variable that is set but empty counts as unset.
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AppDirectories::temporary()
{
    return QDir::tempPath();
}

QString AppDirectories::cache()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tandrel");
}
