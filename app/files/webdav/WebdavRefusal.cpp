/*
 * Tells the user that a WebDAV server refused the account, then leads through a one-choice dialog
 * and the server's edit form to a corrected account. Each step runs in the callback of the screen
 * before it. By then the calling screen may be gone, so it is held as a QPointer and tested again
 * at each step.
 */
#include "files/webdav/WebdavRefusal.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "common/SourceDirectory.h"
#include "components/ChoiceDialog.h"

#include <QPointer>

namespace {
const QString kEdit = QStringLiteral("edit");
} // namespace

QString WebdavRefusal::message()
{
    return tr("Wrong user name or password");
}

void WebdavRefusal::offer(Screen *screen, std::function<void()> edit)
{
    screen->context().toast(message());
    Navigator *navigator = screen->navigator();
    // Without a navigator the toast is all the user gets, and edit is not called.
    if (!navigator)
        return;
    QPointer<Screen> owner(screen);
    navigator->push(new ChoiceDialog(screen->context(), {{kEdit, tr("Edit Server"), QStringLiteral("editServerButton")}},
                                     kEdit),
                    [owner, edit = std::move(edit)](const QVariant &result) {
                        if (owner && owner->isOpen() && ChoiceDialog::choiceOf(result) == kEdit)
                            edit();
                    });
}

void WebdavRefusal::offerEdit(Screen *screen, const NetworkFolder &account,
                              std::function<void(const NetworkFolder &edited)> edited)
{
    QPointer<Screen> owner(screen);
    offer(screen, [owner, account, edited = std::move(edited)] {
        if (!owner)
            return;
        // The form edits the server's entry, under the server's name: a browser's account
        // bears its folder's name. Without an entry the server goes by its address.
        NetworkFolder server = account;
        server.name = account.networkAddress;
        server = owner->context().sources().serverEntry(account).value_or(server);
        owner->context().open({QStringLiteral("WebdavAddPage"), QVariant::fromValue(server)},
                              [owner, server, edited](const QVariant &result) {
                                  // A result that is not a NetworkFolder counts as a cancelled
                                  // form: nothing is stored and edited is not called.
                                  if (!owner || result.metaType() != QMetaType::fromType<NetworkFolder>())
                                      return;
                                  const NetworkFolder after = result.value<NetworkFolder>();
                                  // Stored even when the calling screen has closed meanwhile; only
                                  // the callback needs it open.
                                  owner->context().sources().followAccount(server, after);
                                  if (owner->isOpen())
                                      edited(after);
                              });
    });
}
