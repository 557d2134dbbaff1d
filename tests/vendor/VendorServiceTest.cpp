/*
 * Runs registration and the update check against a local HTTP server and looks at what was sent,
 * stored, shown as a toast or opened as a dialog. init() sets up each test anew: temporary
 * preferences, a server, a navigator with a "Home" screen and a clock set to a known time, joined
 * in m_context. A test scripts the server's answer, calls AppUpdates and then waits, since the
 * answer arrives through the event loop. requestsTo() and formFields() turn the recorded requests
 * back into names and values.
 */
#include "ManualClock.h"
#include "RecordedScreen.h"
#include "TestContext.h"
#include "TestHttpServer.h"

#include "build_settings.h"
#include "common/Navigator.h"
#include "global/Global.h"
#include "platform/system/UrlOpener.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Crypto.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"
#include "vendor/AppUpdates.h"
#include "vendor/UpdateDialog.h"

#include <QtTest>

namespace {

const QString kDevice = QStringLiteral("box/Model X/5f0c");
constexpr qint64 kNowSeconds = 1765800000;

// The parts of a multipart form, in order: name and value.
QList<QPair<QString, QString>> formFields(const TestHttpServer::Request &request)
{
    const QByteArray type = request.header("Content-Type");
    // 9 is the length of "boundary=". The rest of the header is taken as it stands, so the
    // boundary must be its last parameter and unquoted. In the body each boundary has "--" in
    // front.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9);
    QList<QPair<QString, QString>> out;
    QList<QByteArray> parts;
    for (qsizetype at = request.body.indexOf(boundary); at >= 0;) {
        const qsizetype next = request.body.indexOf(boundary, at + boundary.size());
        // Cuts out the text between one boundary and the next. After the closing boundary there is
        // no next one, so -1 takes the rest; that has no name and is skipped below.
        parts.append(request.body.mid(at + boundary.size(), next < 0 ? -1 : next - at - boundary.size()));
        at = next;
    }
    for (const QByteArray &part : parts) {
        const qsizetype nameAt = part.indexOf("name=\"");
        const qsizetype bodyAt = part.indexOf("\r\n\r\n");
        if (nameAt < 0 || bodyAt < 0)
            continue;
        // 6 is the length of name=" and the value runs to the next quote, so name="uid" gives uid.
        const QByteArray name = part.mid(nameAt + 6, part.indexOf('"', nameAt + 6) - nameAt - 6);
        QByteArray value = part.mid(bodyAt + 4);
        // The line break before a boundary belongs to the boundary. Just one is removed, so a
        // value that ends in its own line break keeps it.
        if (value.endsWith("\r\n"))
            value.chop(2);
        out.append({QString::fromUtf8(name), QString::fromUtf8(value)});
    }
    return out;
}

// Notes each address instead of starting a browser, and reports success. The list belongs to the
// caller and must outlive the opener.
class RecordingUrlOpener : public UrlOpener
{
public:
    explicit RecordingUrlOpener(QList<QUrl> *log) : m_log(log) {}
    bool open(const QUrl &url) override
    {
        m_log->append(url);
        return true;
    }

private:
    QList<QUrl> *m_log;
};

} // namespace

// m_context is handed the plain pointers of m_nav and m_clock, so it is of use only while both
// exist, that is between init() and cleanup().
class VendorServiceTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    std::unique_ptr<ManualClock> m_clock;
    Preferences m_prefs;
    ScreenContext m_context;
    QStringList m_toasts;

    // Matches the path without its query and keeps the order of arrival, so constFirst() is the
    // earliest call.
    QList<TestHttpServer::Request> requestsTo(const QString &path) const
    {
        QList<TestHttpServer::Request> out;
        for (const auto &r : m_server->requests()) {
            if (r.path == "/api/v1/tandrel/" + path)
                out.append(r);
        }
        return out;
    }
    void answerUpdate(const QByteArray &json)
    {
        m_server->setAnswer("/api/v1/tandrel/check_update", {200, {{"Content-Type", "application/json"}}, json});
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_server = std::make_unique<TestHttpServer>();
        m_nav = std::make_unique<Navigator>();
        m_context = testContext(m_prefs, m_nav.get());
        m_clock = std::make_unique<ManualClock>();
        // advance() takes a step, so the current reading is subtracted to land on an exact time.
        // The extra 123 ms must not show in the timestamps, which are expected in whole seconds.
        m_clock->advance(kNowSeconds * 1000 + 123 - m_clock->nowMs());
        m_context.clock = m_clock.get();
        m_context.vendorBaseUrl = m_server->url("/api/v1/").toString();
        m_nav->push(new RecordedScreen(m_context, "Home", {}));
        Global::deviceInfo = kDevice;
        m_toasts.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        // The toast object is shared and outlives the test. Left connected, it would note each
        // text twice after the next init().
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        // The navigator goes first because its screens were built on the context, and the folder
        // goes last, after m_prefs has let go of the database inside it.
        m_nav.reset();
        m_server.reset();
        m_prefs = Preferences();
        m_dir.reset();
    }

    // Registration once per device description; the signed fields of every call.
    void registrationAndSignature()
    {
        const QString record = aesEncode(R"({"id":"u7","name":"x"})");
        m_server->setAnswer("/api/v1/tandrel/user_register",
                            {200, {{"Content-Type", "application/json"}}, QJsonDocument(QJsonObject{{"user", record}}).toJson()});
        AppUpdates updates(m_context);
        QSignalSpy registered(&updates, &AppUpdates::registered);
        updates._userRegister(kDevice);
        QVERIFY(registered.wait(5000));
        // The record is stored still encrypted, as it came, under a key that includes the device
        // description, so each description has its own entry.
        QCOMPARE(m_prefs.getText(PrefKeys::cachedUser + kDevice), std::optional<QString>(record));

        const auto request = requestsTo("user_register").constFirst();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("accept-language"), QByteArray("en-US"));
        const auto fields = formFields(request);
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields.at(0).first, QString("device"));
        QCOMPARE(aesDecode(fields.at(0).second), kDevice);
        // No user is known before registration, so the field is sent empty rather than left out.
        QCOMPARE(fields.at(1), (QPair<QString, QString>{"uid", ""}));
        QCOMPARE(fields.at(2), (QPair<QString, QString>{"timestamp", QString::number(kNowSeconds)}));
        QCOMPARE(fields.at(3).first, QString("sign"));
        // The signature is the encrypted prefix, user identifier and timestamp in a row. The
        // identifier is empty here; in the update query below "u7" stands between the other two.
        QCOMPARE(aesDecode(fields.at(3).second), QString::fromUtf8(BuildSettings::signPrefix) + QString::number(kNowSeconds));

        // Registered: not asked again; the update query carries the user identifier.
        updates._userRegister(kDevice);
        answerUpdate(R"({"succeed":1,"update":0})");
        updates._checkUpdate();
        QTRY_COMPARE(requestsTo("check_update").size(), 1);
        // Looked at after the update request has arrived, which gives a second registration time
        // to show up.
        QCOMPARE(requestsTo("user_register").size(), 1);
        const auto check = formFields(requestsTo("check_update").constFirst());
        QCOMPARE(check.at(0), (QPair<QString, QString>{"platform", "Macos"}));
        QCOMPARE(check.at(1).first, QString("version"));
        QCOMPARE(check.at(2), (QPair<QString, QString>{"uid", "u7"}));
        QCOMPARE(aesDecode(check.at(4).second), QString::fromUtf8(BuildSettings::signPrefix) + "u7" + QString::number(kNowSeconds));
    }

    void registrationFailsQuietly()
    {
        // Status 200 with a body that is not JSON: the transfer succeeds and the failure comes
        // from reading the answer.
        m_server->setAnswer("/api/v1/tandrel/user_register", {200, {}, "not json"});
        AppUpdates updates(m_context);
        updates._userRegister(kDevice);
        QTRY_COMPARE(requestsTo("user_register").size(), 1);
        // That something does not happen cannot be waited for, so a fixed pause gives a wrong
        // toast, record or retry time to appear.
        QTest::qWait(300);
        QVERIFY(!m_prefs.getText(PrefKeys::cachedUser + kDevice));
        QVERIFY(m_toasts.isEmpty());
        QCOMPARE(requestsTo("user_register").size(), 1); // nothing retried in a loop
    }

    void oncePerDay_data()
    {
        QTest::addColumn<qint64>("ago");
        QTest::addColumn<bool>("asked");
        // The limit itself is still too early: 86400 s since the last check sends nothing, one
        // second more does.
        QTest::newRow("exactly 86400 s") << qint64(86400) << false;
        QTest::newRow("86401 s") << qint64(86401) << true;
        QTest::newRow("never") << kNowSeconds << true;
    }
    void oncePerDay()
    {
        QFETCH(qint64, ago);
        QFETCH(bool, asked);
        // The "never" row passes kNowSeconds as a mark for "nothing stored", so the preference is
        // left unset.
        if (ago != kNowSeconds)
            m_prefs.setInt(PrefKeys::cachedCheck, kNowSeconds - ago);
        answerUpdate(R"({"succeed":1,"update":0})");
        AppUpdates updates(m_context);
        updates._checkUpdate();
        QTest::qWait(300);
        QCOMPARE(requestsTo("check_update").size(), asked ? 1 : 0);
        // A check that was sent stores the current time in seconds; a skipped one leaves the old
        // value, so the waiting time is not extended.
        QCOMPARE(m_prefs.getInt(PrefKeys::cachedCheck, 0), asked ? kNowSeconds : kNowSeconds - ago);
    }

    void updateAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("dialog"); // -1 none, 0 plain, 1 forced
        // This error text is swallowed, while the one in the next row reaches the user word for
        // word.
        QTest::newRow("no session") << QByteArray(R"({"succeed":0,"error_desc":"Nosession"})") << "" << -1;
        QTest::newRow("service error") << QByteArray(R"({"succeed":0,"error_desc":"Service busy"})") << "Service busy" << -1;
        QTest::newRow("update") << QByteArray(R"({"succeed":1,"update":1})") << "" << 0;
        QTest::newRow("forced update") << QByteArray(R"({"succeed":1,"update":1,"forced_update":1})") << "" << 1;
        QTest::newRow("up to date") << QByteArray(R"({"succeed":1,"update":0})") << "" << -1;
        QTest::newRow("garbage") << QByteArray("<html>") << "" << -1;
    }
    void updateAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        QFETCH(int, dialog);
        answerUpdate(answer);
        AppUpdates updates(m_context);
        updates._checkUpdate();
        QTRY_COMPARE(requestsTo("check_update").size(), 1);
        QTest::qWait(300);
        QCOMPARE(m_toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
        auto *shown = m_nav->topAs<UpdateDialog>();
        // No dialog on top counts as -1; otherwise the forced flag becomes 0 or 1, which matches
        // the dialog column.
        QCOMPARE(shown ? int(shown->forced()) : -1, dialog);
        if (!shown)
            return;
        // Download: the dialog goes and the homepage opens in the browser.
        QList<QUrl> opened;
        UrlOpener::install(std::make_unique<RecordingUrlOpener>(&opened));
        shown->download();
        // The recording opener points to the local list, so it has to be replaced before the test
        // returns and the list is gone.
        UrlOpener::install(std::make_unique<DesktopUrlOpener>());
        QCOMPARE(opened, QList<QUrl>{QUrl(QString::fromUtf8(BuildSettings::homepageUrl))});
        // With the dialog closed, the screen pushed in init() is on top again.
        QCOMPARE(m_nav->top()->objectName(), QString("Home"));
    }
};

QTEST_MAIN(VendorServiceTest)
#include "VendorServiceTest.moc"
