/*
 * Registers a factory for each chooser, tying a route name and argument type to the screen it
 * builds; the names must stay equal to those ScreenFilePicker opens.
 */
#include "platform/pickers/PickerScreens.h"

#include "common/ScreenRegistry.h"
#include "platform/pickers/FileChooser.h"
#include "platform/pickers/FolderChooser.h"

void registerPickerScreens()
{
    ScreenRegistry::registerScreen<FolderChooserArgs>(
        QStringLiteral("FolderChooser"), [](const ScreenContext &context, const FolderChooserArgs &args) -> Screen * {
            return new FolderChooser(context, args);
        });
    ScreenRegistry::registerScreen<FileChooserArgs>(
        QStringLiteral("FileChooser"), [](const ScreenContext &context, const FileChooserArgs &args) -> Screen * {
            return new FileChooser(context, args);
        });
}
