/*
 * Gives each media server test a temporary store, a navigator with a recorded screen at the
 * bottom, and a record of toasts. signIn drives the sign-in form through the shared context and
 * reports how it ended. Teardown runs from the screens down to the directory that holds the store.
 */
#pragma once
#include "RecordedScreen.h"
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "media_server/MediaServerAddPage.h"
#include "media_server/ServerDialect.h"
#include "models/NetworkFolder.h"
#include "movies/MovieScreens.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Toast.h"

#include <QtTest>

inline const QString kUser = QStringLiteral("viewer");
inline const QString kPassword = QStringLiteral("pa ss:wörd");

// A fresh store and stack per test, no path form held from an earlier one, the toasts
// shown, and the sign-in screen filled in. Suites derive from it and inherit its setup slots.
class ServerRequestsFixture : public QObject
{
    Q_OBJECT
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    ScreenContext m_context;
    QStringList m_toasts;

    // Fills the sign-in form and saves; the record the screen closed with, if any.
    std::optional<NetworkFolder> signIn(const QString &kind, const QString &scheme, const QString &address,
                                        const QString &name, const QString &user, const QString &password)
    {
        QVariant result;
        bool closed = false;
        m_context.open({"MediaServerAddPage", QVariant::fromValue(ServerKindArgs{kind})}, [&](const QVariant &r) {
            result = r;
            closed = true;
        });
        auto *page = m_nav->topAs<MediaServerAddPage>();
        if (!page)
            return std::nullopt;
        page->setScheme(scheme);
        // A null name leaves the form's own name in place; an empty one that is not null is
        // written.
        if (!name.isNull())
            page->setProperty("name", name);
        page->setProperty("address", address);
        page->setProperty("userName", user);
        page->setProperty("password", password);
        // Counted just before saving, so that an older toast cannot end the wait.
        const int toasts = m_toasts.size();
        page->save();
        if (!QTest::qWaitFor([&] { return closed || m_toasts.size() > toasts; }, 5000))
            qWarning("the sign-in screen neither closed nor spoke");
        if (!closed) {
            // The callback holds result and closed by reference, so a form still open is closed
            // while both exist.
            page->close();
            return std::nullopt;
        }
        return result.value<NetworkFolder>();
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_nav = new Navigator;
        m_context = testContext(m_prefs, m_nav);
        m_nav->push(new RecordedScreen(m_context, "Settings", {}));
        registerMovieScreens();
        ServerDialect::forgetAll();
        m_toasts.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        // Toast is shared between tests, so a connection left behind would record each later toast
        // twice.
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        delete m_nav;
        ScreenRegistry::unregisterAll();
        // The store is let go before the directory that holds its database file.
        m_prefs = Preferences();
        m_dir.reset();
    }
};
