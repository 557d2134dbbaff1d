/*
 * Shows a QuickConnect on screen and passes its signals on as the page's one changed signal.
 * Opening the page checks the server, the Available state that follows starts the request, and
 * signedIn closes the page with the record as its result. The texts are worked out from the
 * QuickConnect at each read, so the page keeps no copy that could fall behind.
 */
#include "media_server/QuickConnectPage.h"

#include "media_server/QuickConnect.h"

QuickConnectPage::QuickConnectPage(const ScreenContext &context, ServerSignIn::Account account, QObject *parent)
    : Screen(context, QStringLiteral("media_server/QuickConnectPageView.qml"), true, parent),
      m_account(std::move(account)), m_codes(new QuickConnect(this))
{
    connect(m_codes, &QuickConnect::stateChanged, this, [this] {
        // The server was asked first whether it takes codes; then the code is requested.
        if (m_codes->state() == QuickConnect::State::Available && isOpen())
            m_codes->start();
        emit changed();
    });
    connect(m_codes, &QuickConnect::codeChanged, this, &QuickConnectPage::changed);
    connect(m_codes, &QuickConnect::signedIn, this, [this](const NetworkFolder &record) {
        if (isOpen())
            close(QVariant::fromValue(record));
    });
    setReady(true);
}

QString QuickConnectPage::code() const
{
    return m_codes->code();
}

bool QuickConnectPage::failed() const
{
    return m_codes->state() == QuickConnect::State::Failed || m_codes->state() == QuickConnect::State::Unavailable;
}

QString QuickConnectPage::status() const
{
    switch (m_codes->state()) {
    case QuickConnect::State::Failed: return m_codes->failure();
    case QuickConnect::State::Unavailable: return QuickConnect::tr("This server does not take sign-in codes");
    case QuickConnect::State::SigningIn: return tr("Signing in…");
    // Waiting begins before the server has sent a code; until then the text is the same as while
    // checking.
    case QuickConnect::State::Waiting:
        if (!m_codes->code().isEmpty())
            return tr("On a device signed in to this server, open Quick Connect and enter this code");
        break;
    default: break;
    }
    return tr("Getting a code…");
}

void QuickConnectPage::retry()
{
    // After Failed the check still holds, so a new code is enough. After Unavailable start() would
    // do nothing, so the server is asked again.
    if (m_codes->state() == QuickConnect::State::Failed)
        m_codes->start();
    else if (m_codes->state() == QuickConnect::State::Unavailable)
        m_codes->check(m_account);
}

void QuickConnectPage::opened()
{
    m_codes->check(m_account);
}

void QuickConnectPage::closing()
{
    disconnect(m_codes, nullptr, this, nullptr); // its cancel must not start another request
    m_codes->cancel();
}
