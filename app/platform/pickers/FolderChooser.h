#pragma once
#include "platform/pickers/ChooserArgs.h"
#include "platform/pickers/ChooserPage.h"

#include <QtQml/qqmlregistration.h>

// Chooses a folder: folders only, each with a row at its top that chooses it.
class FolderChooser : public ChooserPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    FolderChooser(const ScreenContext &context, const FolderChooserArgs &args, QObject *parent = nullptr);
};
