/*
 * Runs the form that adds a media server or edits a stored one. While the page is open it looks
 * for servers on the network, and whenever the address settles it asks whether that server offers
 * sign-in by code. The user then signs in with a password through submit() or with a code through
 * signInWithCode(). Both routes end in finish(), which closes the page with the resulting
 * NetworkFolder. opened() starts the background work and closing() stops it, so answers must not
 * be used once the page has closed.
 */
#include "media_server/MediaServerAddPage.h"

#include "media_server/QuickConnect.h"
#include "media_server/QuickConnectPage.h"
#include "media_server/ServerDiscovery.h"
#include "tool/DeviceIdentity.h"
#include "tool/PackageInfo.h"

// The kind also forms the default name, so "Emby" gives "MyEmby". That name is kept in
// m_defaultName so that chooseServer() can tell it from one the user typed.
MediaServerAddPage::MediaServerAddPage(const ScreenContext &context, const QString &kind, QObject *parent)
    : ServerFormPage(context, QStringLiteral("media_server/MediaServerAddPageView.qml"), QStringLiteral("My") + kind,
                     parent),
      m_kind(kind), m_defaultName(QStringLiteral("My") + kind), m_discovery(new ServerDiscovery(this)),
      m_codes(new QuickConnect(this))
{
    connect(m_discovery, &ServerDiscovery::serversChanged, this, [this] {
        emit foundServersChanged(); // the view gives a server found during the first look the focus
        if (!m_discovery->servers().isEmpty())
            releaseKeyboard();
    });
    // The keyboard is held back until a server turns up or this timer runs out, whichever is
    // first; both lead to releaseKeyboard().
    m_firstLook.setSingleShot(true);
    m_firstLook.setInterval(kFirstLookMs);
    connect(&m_firstLook, &QTimer::timeout, this, &MediaServerAddPage::releaseKeyboard);
    connect(m_codes, &QuickConnect::stateChanged, this, &MediaServerAddPage::codeSignInOfferedChanged);
    // Each start() restarts the wait, so a server is asked only after the address has rested for
    // kAddressRestMs, not at every keystroke.
    m_addressRest.setSingleShot(true);
    m_addressRest.setInterval(kAddressRestMs);
    connect(&m_addressRest, &QTimer::timeout, this, &MediaServerAddPage::checkCodes);
    // Editing the name or password leaves the formed address equal to the checked one, so it
    // starts no new check.
    connect(this, &ServerFormPage::formChanged, this, [this] {
        if (formedAddress() != m_codes->address())
            m_addressRest.start();
    });
}

// Delegates first, so the connections exist before the fields are filled. A missing protocol
// counts as "Emby" and other missing values become empty text. The record is moved into m_stored
// last because the lines before it still read from it; from then on m_stored marks the page as
// editing.
MediaServerAddPage::MediaServerAddPage(const ScreenContext &context, NetworkFolder stored, QObject *parent)
    : MediaServerAddPage(context, stored.protocol.value_or(QStringLiteral("Emby")), parent)
{
    setProperty("name", stored.name.value_or(QString()));
    setProperty("address", stored.networkAddress.value_or(QString()));
    setProperty("userName", stored.userName.value_or(QString()));
    setProperty("password", stored.password.value_or(QString())); // the field itself stays empty
    m_stored = std::move(stored);
    m_holdsKeyboard = false; // its address is known: the form comes first, as it did
}

MediaServerAddPage::~MediaServerAddPage() = default;

QString MediaServerAddPage::nameHint() const
{
    return tr("input");
}

QString MediaServerAddPage::addressHint() const
{
    return tr("Example：192.168.0.122:8096 Or ") + QStringLiteral("media.example.org");
}

// Keeps the order of servers(), because chooseServer() takes an index into that same list.
QVariantList MediaServerAddPage::foundServers() const
{
    QVariantList list;
    for (const ServerDiscovery::Server &server : m_discovery->servers())
        list.append(QVariantMap{{QStringLiteral("name"), server.name},
                                {QStringLiteral("address"), server.address},
                                {QStringLiteral("kind"), server.kind}});
    return list;
}

// An answer counts only for the address it was asked about. Comparing addresses withdraws the
// offer as soon as the user edits the field, before the next check has even started.
bool MediaServerAddPage::codeSignInOffered() const
{
    return m_codes->state() == QuickConnect::State::Available && m_codes->address() == formedAddress();
}

// An empty name falls back to the address, so the account is never nameless while it has an
// address.
ServerSignIn::Account MediaServerAddPage::account(const QString &name, const QString &address, const QString &userName,
                                                  const QString &password) const
{
    Preferences prefs = context().prefs;
    return {m_kind, name.isEmpty() ? address : name, address, userName, password, getDeviceID(prefs), getPackageVersion()};
}

// Blank input stays empty instead of going through formAddress(), so callers can test for "no
// address yet" with isEmpty().
QString MediaServerAddPage::formedAddress() const
{
    const QString typed = property("address").toString().trimmed();
    return typed.isEmpty() ? QString() : ServerSignIn::formAddress(scheme(), typed);
}

// The signal is emitted here as well as on state changes, because the offer also depends on the
// address, which can change while the state stays the same.
void MediaServerAddPage::checkCodes()
{
    const QString address = formedAddress();
    if (address.isEmpty()) {
        m_codes->cancel();
        emit codeSignInOfferedChanged();
        return;
    }
    m_codes->check(account({}, address, {}, {}));
    emit codeSignInOfferedChanged();
}

// The index comes from outside and the list changes as servers are found, so an index out of range
// is ignored.
void MediaServerAddPage::chooseServer(int index)
{
    const QList<ServerDiscovery::Server> servers = m_discovery->servers();
    if (index < 0 || index >= servers.size())
        return;
    const ServerDiscovery::Server &server = servers.at(index);
    // A name the user gave stays; the default one gives way to the server's own.
    if (property("name").toString() == m_defaultName && !m_stored)
        setProperty("name", server.name);
    setProperty("address", server.address);
    emit addressChosen(server.address, property("name").toString());
    // Setting the address may have started the rest timer through formChanged. A chosen address is
    // complete, so it is checked at once and the pending check is dropped.
    m_addressRest.stop();
    checkCodes();
}

void MediaServerAddPage::signInWithCode()
{
    if (!codeSignInOffered() || !navigator())
        return;
    const QString name = property("name").toString().trimmed();
    auto *page = new QuickConnectPage(context(), account(name, formedAddress(), {}, {}));
    // A result that is not a NetworkFolder leaves the form open as it was.
    navigator()->push(page, [this](const QVariant &result) {
        if (result.canConvert<NetworkFolder>() && isOpen())
            finish(result.value<NetworkFolder>());
    });
}

void MediaServerAddPage::submit(const Filled &form)
{
    const QString address = ServerSignIn::formAddress(scheme(), form.address);
    delete m_signIn; // a second Save forgets the first answer
    m_signIn = new ServerSignIn(this);
    // The earlier attempt may have been deleted before its callback could release the overlay, so
    // it is released here before being shown again.
    m_overlay.release();
    m_overlay.show();
    m_signIn->start(account(form.name, address, form.userName, form.password),
                    [this](std::optional<NetworkFolder> record) {
                        // Released before any return, so the overlay goes away on success, on
                        // failure and when the page has closed.
                        m_overlay.release();
                        if (!isOpen())
                            return;
                        if (!record) {
                            // closing() sets m_signIn to null, so the isOpen() check has to come
                            // before this read.
                            context().toast(m_signIn->failureText());
                            return;
                        }
                        finish(*record);
                    });
}

// An edited server keeps the type of its stored record, whatever the sign-in put there.
void MediaServerAddPage::finish(NetworkFolder record)
{
    if (m_stored)
        record.type = m_stored->type;
    close(QVariant::fromValue(record));
}

// Can be called repeatedly: the signal goes out only on the change from held to released.
void MediaServerAddPage::releaseKeyboard()
{
    m_firstLook.stop();
    if (!m_holdsKeyboard)
        return;
    m_holdsKeyboard = false;
    emit holdsKeyboardChanged();
}

// A stored server arrives with its address filled in, so its code sign-in is checked at once
// instead of waiting for an edit.
void MediaServerAddPage::opened()
{
    m_discovery->start();
    if (m_holdsKeyboard)
        m_firstLook.start();
    if (!formedAddress().isEmpty())
        checkCodes();
}

void MediaServerAddPage::closing()
{
    m_discovery->stop();
    m_codes->cancel();
    m_addressRest.stop();
    m_firstLook.stop();
    delete m_signIn; // the answer of a screen the user left is dropped
    m_signIn = nullptr;
    m_overlay.release();
}
