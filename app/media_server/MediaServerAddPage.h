#pragma once
#include "components/ServerFormPage.h"
#include "media_server/ServerSignIn.h"
#include "models/NetworkFolder.h"
#include "tool/OverlayHold.h"

#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QuickConnect;
class ServerDiscovery;

// Adds an Emby or Jellyfin server as a Movies source: signs in once and closes with the
// complete source record (address, user, token and the identity later requests send). Given
// a stored source, it signs that source in again: address and user filled in, the stored
// password kept unless another is typed, the source's name and section kept.
// While open it lists the servers found on the local network (choosing one fills the
// address), and where the server at the address takes sign-in codes it offers one.
class MediaServerAddPage : public ServerFormPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    // {name, address, kind} of each server found, in the order they answered.
    Q_PROPERTY(QVariantList foundServers READ foundServers NOTIFY foundServersChanged)
    Q_PROPERTY(bool codeSignInOffered READ codeSignInOffered NOTIFY codeSignInOfferedChanged)
    // A new server's screen first looks for servers on the network: a server found then takes
    // the first focus, and the keyboard waits (FirstFocusWatcher) until one is found or the
    // first look is over.
    Q_PROPERTY(bool holdsKeyboard READ holdsKeyboard NOTIFY holdsKeyboardChanged)
public:
    // How long the address rests unchanged before the server there is asked about codes.
    static constexpr int kAddressRestMs = 800;
    // Servers on the local network answer well within this; without one the keyboard opens
    // over the name after it.
    static constexpr int kFirstLookMs = 500;

    // kind: "Emby" or "Jellyfin"
    MediaServerAddPage(const ScreenContext &context, const QString &kind, QObject *parent = nullptr);
    MediaServerAddPage(const ScreenContext &context, NetworkFolder stored, QObject *parent = nullptr);
    ~MediaServerAddPage() override;

    QString title() const override { return m_kind; }
    QString nameHint() const override;
    QString addressHint() const override;

    QVariantList foundServers() const;
    bool codeSignInOffered() const;
    bool holdsKeyboard() const { return m_holdsKeyboard; }
    ServerDiscovery *discovery() const { return m_discovery; }

    Q_INVOKABLE void chooseServer(int index);
    // Opens the code screen for the address in the form; its sign-in closes this screen too.
    Q_INVOKABLE void signInWithCode();

Q_SIGNALS:
    void foundServersChanged();
    void codeSignInOfferedChanged();
    void holdsKeyboardChanged();
    // The view shows an address it did not type.
    void addressChosen(const QString &address, const QString &name);

protected:
    void submit(const Filled &form) override;
    void opened() override;
    void closing() override;

private:
    ServerSignIn::Account account(const QString &name, const QString &address, const QString &userName,
                                  const QString &password) const;
    QString formedAddress() const;
    void checkCodes();
    void finish(NetworkFolder record);
    void releaseKeyboard();

    QString m_kind;
    QString m_defaultName;
    std::optional<NetworkFolder> m_stored;
    ServerSignIn *m_signIn = nullptr;
    ServerDiscovery *m_discovery;
    QuickConnect *m_codes;
    QTimer m_addressRest;
    QTimer m_firstLook;
    bool m_holdsKeyboard = true;
    OverlayHold m_overlay;
};
