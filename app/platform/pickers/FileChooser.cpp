/*
 * Sets up the shared chooser page for files, flattening the type groups into one list of bare
 * extensions for the folder listing to match.
 */
#include "platform/pickers/FileChooser.h"

FileChooser::FileChooser(const ScreenContext &context, const FileChooserArgs &args, QObject *parent)
    : ChooserPage(context, extensionsOf(args.types), false, args.startDirectory, parent)
{
}

QStringList FileChooser::extensionsOf(const QList<FilePicker::TypeGroup> &types)
{
    QStringList extensions;
    for (const FilePicker::TypeGroup &group : types) {
        for (const QString &extension : group.extensions) {
            // Callers may write ".m3u" or "m3u".
            const QString bare = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
            // An empty extension would match files without a suffix, so "" and "." are dropped.
            if (!bare.isEmpty())
                extensions.append(bare);
        }
    }
    return extensions;
}
