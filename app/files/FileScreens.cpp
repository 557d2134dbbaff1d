/*
 * Ties each route name to a function that builds its screen. Most routes name the argument type
 * their screen needs and receive it already unpacked; the WebDAV account form takes the raw
 * variant, since it opens both with and without arguments. The screens are created without a
 * parent, so the caller that asked for one takes charge of it.
 */
#include "files/FileScreens.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "files/local/LocalFilesPage.h"
#include "files/photo/PhotoSwiper.h"
#include "files/network/NetworkFilesPage.h"
#include "files/webdav/InstallDialog.h"
#include "files/webdav/WebdavAddPage.h"
#include "files/webdav/WebdavEditPage.h"
#include "files/webdav/WebdavListPage.h"
#include "files/webdav/WebdavSelectFolderPage.h"
#include "models/NetworkFolder.h"

void registerFileScreens()
{
    // The string is what a route is opened by, independent of the class name; changing it here
    // breaks every route that still uses the old one.
    ScreenRegistry::registerScreen<LocalBrowseArgs>(
        QStringLiteral("LocalFilesPage"), [](const ScreenContext &context, const LocalBrowseArgs &args) -> Screen * {
            return new LocalFilesPage(context, args);
        });
    // WebdavAddPage can be given the same argument type, so the route name alone decides which of
    // the two screens opens.
    ScreenRegistry::registerScreen<NetworkFolder>(
        QStringLiteral("WebdavEditPage"), [](const ScreenContext &context, const NetworkFolder &folder) -> Screen * {
            return new WebdavEditPage(context, folder);
        });
    ScreenRegistry::registerScreen<WebdavBrowseArgs>(
        QStringLiteral("NetworkFilesPage"), [](const ScreenContext &context, const WebdavBrowseArgs &args) -> Screen * {
            return new NetworkFilesPage(context, args);
        });
    ScreenRegistry::registerScreen(QStringLiteral("WebdavListPage"),
                                   [](const ScreenContext &context) -> Screen * { return new WebdavListPage(context); });
    // No arguments: a new server; a server entry or source: that account, to edit.
    ScreenRegistry::registerFactory(QStringLiteral("WebdavAddPage"),
                                    [](const ScreenContext &context, const QVariant &args) -> Screen * {
                                        // An invalid variant means the route carried no arguments,
                                        // which the typed form of registration could not tell
                                        // apart here.
                                        if (!args.isValid())
                                            return new WebdavAddPage(context);
                                        // The type must match exactly. value() alone would turn a
                                        // wrong type into a default-built folder and open the form
                                        // on an empty account.
                                        if (args.metaType() == QMetaType::fromType<NetworkFolder>())
                                            return new WebdavAddPage(context, args.value<NetworkFolder>());
                                        // Arguments of any other type produce no screen.
                                        return nullptr;
                                    });
    ScreenRegistry::registerScreen<WebdavFolderArgs>(
        QStringLiteral("WebdavSelectFolderPage"),
        [](const ScreenContext &context, const WebdavFolderArgs &args) -> Screen * {
            return new WebdavSelectFolderPage(context, args);
        });
    ScreenRegistry::registerScreen<InstallArgs>(
        QStringLiteral("InstallDialog"), [](const ScreenContext &context, const InstallArgs &args) -> Screen * {
            // The dialog takes the address and the credential separately, not the argument struct.
            return new InstallDialog(context, args.url, args.credential);
        });
    ScreenRegistry::registerScreen<PhotoArgs>(QStringLiteral("PhotoSwiper"), [](const ScreenContext &context, const PhotoArgs &args) -> Screen * {
        return new PhotoSwiper(context, args);
    });
}
