/*
 * Sets up the shared page without extensions, so files stay unlisted.
 */
#include "platform/pickers/FolderChooser.h"

FolderChooser::FolderChooser(const ScreenContext &context, const FolderChooserArgs &args, QObject *parent)
    : ChooserPage(context, {}, true, args.startDirectory, parent)
{
}
