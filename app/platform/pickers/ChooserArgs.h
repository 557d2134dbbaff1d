#pragma once
#include "platform/pickers/FilePicker.h"

#include <QMetaType>
#include <QString>

// Where the folder chooser remembers the last folder used: the folder chosen, or the one
// holding the file chosen.
namespace ChooserKeys {
inline const QString cachedChooserFolder = QStringLiteral("cachedChooserFolder");
}

// The folder chooser's route: the folder the caller would start from (offered among the places).
struct FolderChooserArgs
{
    QString startDirectory;
    bool operator==(const FolderChooserArgs &) const = default;
};

// The file chooser's route: the kinds of file it lists, and the caller's start folder.
struct FileChooserArgs
{
    QList<FilePicker::TypeGroup> types;
    QString startDirectory;
};

// What a chooser closes with when something was chosen; any other result is nothing chosen.
struct ChosenPath
{
    QString path;
};

Q_DECLARE_METATYPE(FolderChooserArgs)
Q_DECLARE_METATYPE(FileChooserArgs)
Q_DECLARE_METATYPE(ChosenPath)
