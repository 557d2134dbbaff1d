#pragma once
#include "platform/pickers/ChooserArgs.h"
#include "platform/pickers/ChooserPage.h"

#include <QtQml/qqmlregistration.h>

// Chooses a file of the kinds asked for: folders to walk, and only files of those kinds.
class FileChooser : public ChooserPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    FileChooser(const ScreenContext &context, const FileChooserArgs &args, QObject *parent = nullptr);

private:
    static QStringList extensionsOf(const QList<FilePicker::TypeGroup> &types);
};
