/*
 * Tells the user that a WebDAV account was refused and leads from a one-choice dialog to the
 * server's edit form. offerEdit() builds on offer(): the dialog's answer opens the form, and the
 * form's answer updates the stored records before it reaches the caller's callback. Both answers
 * arrive later, so the callbacks hold the screen through a QPointer.
 */
#include "files/webdav/WebdavRefusal.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "common/ServerRecords.h"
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
    if (!navigator)
        return;
    // The dialog answers after this call has returned; if the screen is deleted by then, the
    // pointer reads as null.
    QPointer<Screen> owner(screen);
    navigator->push(new ChoiceDialog(screen->context(), {{kEdit, tr("Edit Server"), QStringLiteral("editServerButton")}},
                                     kEdit),
                    [owner, edit = std::move(edit)](const QVariant &result) {
                        if (owner && owner->isOpen() && ChoiceDialog::choiceOf(result) == kEdit)
                            edit();
                    });
}

void WebdavRefusal::offerEdit(Screen *screen, const NetworkFolder &server,
                              std::function<void(const NetworkFolder &edited)> edited)
{
    QPointer<Screen> owner(screen);
    offer(screen, [owner, server, edited = std::move(edited)] {
        // owner needs no test here, because offer() runs this callback only after finding the same
        // screen alive and open.
        owner->context().open({QStringLiteral("WebdavAddPage"), QVariant::fromValue(server)},
                              [owner, server, edited](const QVariant &result) {
                                  // A result of any other type, such as an empty QVariant, ends
                                  // here before a record is touched.
                                  if (!owner || result.metaType() != QMetaType::fromType<NetworkFolder>())
                                      return;
                                  const NetworkFolder after = result.value<NetworkFolder>();
                                  Preferences prefs = owner->context().prefs;
                                  ServerRecords::follow(prefs, server, after);
                                  // The records are updated even if the screen has closed but
                                  // still exists; only the callback needs it open.
                                  if (owner->isOpen())
                                      edited(after);
                              });
    });
}
