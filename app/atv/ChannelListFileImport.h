#pragma once
#include "atv/PreparedChannelList.h"

#include <QCoreApplication>
#include <QString>

// Importing a channel list from a file the user chose: the checks of the add screen and
// the program's own copy, which the new source then refers to (so the chosen file may be
// moved or deleted later). Everything after the type check touches the disk and runs on
// a worker thread.
class ChannelListFileImport
{
    Q_DECLARE_TR_FUNCTIONS(ChannelListFileImport)
public:
    enum class Outcome { Imported, TooLarge, Unreadable, Empty, ContentError, NoChannels, CopyFailed };
    struct Result
    {
        Outcome outcome = Outcome::Unreadable;
        QString copyPath; // set when imported
        PreparedChannelList prepared; // the copy's list as a load of it writes it, when imported
    };

    static constexpr qint64 maxBytes = 2 * 1024 * 1024;
    static inline const QString folderName = QStringLiteral("m3ufiles");

    // Deliberately loose: the path only has to mention either type somewhere.
    static bool hasAcceptedType(const QString &path);
    // "<uuid>.<text after the last '.' of the chosen path>"
    static QString copyFileName(const QString &uuid, const QString &chosenPath);

    // Size, UTF-8, content and parse checks, then the byte-for-byte copy into
    // targetDir/<copyFileName>. Safe to call from any thread.
    static Result run(const QString &chosenPath, const QString &targetDir, const QString &uuid,
                      const QString &defaultGroupName);

    // The toast for an outcome; "" when none is shown (success, or bytes that are not UTF-8).
    static QString message(Outcome outcome);
};
