/*
 * Drives InstallDialog from offer to download to installation against a local TestHttpServer, with
 * the package installer replaced by one that gives a preset answer. Some tests call the dialog
 * directly on a bare Navigator; the key tests at the end run the real window through AppHarness
 * and its own navigator. The fixture sends the temp directory deep into a private tree before the
 * first test, so tests can list each file a download leaves behind. Server, navigator and recorded
 * lists are renewed for each data row, and cleanup() has to undo what outlives a row: the toast
 * connection, the installer and the temp files.
 */
#include "AppHarness.h"
#include "TestContext.h"
#include "TestHttpServer.h"

#include "common/Navigator.h"
#include "files/webdav/InstallDialog.h"
#include "main/MyApp.h"
#include "platform/system/PackageInstaller.h"
#include "tool/Toast.h"

#include <QTcpServer>
#include <QtTest>

namespace {

// Answers every installation with a preset outcome and remembers what it was asked.
class AnsweringInstaller : public PackageInstaller
{
public:
    // The list is borrowed, so it must outlive the installer; here it is the fixture's m_installs.
    explicit AnsweringInstaller(bool success, QStringList *asked) : m_success(success), m_asked(asked) {}
    // Answers before returning, which is why the tests can check toasts and the navigator straight
    // after install() without waiting. A refusal also carries a text.
    void installPackage(const QString &filePath, Answer answer) override
    {
        m_asked->append(filePath);
        answer({m_success, m_success ? QString() : QStringLiteral("refused")});
    }

private:
    bool m_success;
    QStringList *m_asked;
};

const QByteArray kCredential = "dTpw"; // base64 of "u:p"

// Byte i is (7i + 3) mod 256: 3, 10, 17 and so on, with 255 at i = 36 followed by 6. As 7 is odd,
// any 256 bytes in a row hold every value once, NUL and line ends included, so text handling or a
// misplaced chunk is likely to show in the comparison.
QByteArray packageBody(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char(i * 7 + 3);
    return body;
}

// Lets the system pick a free port and gives it up on return, so that a connection to it is
// refused. Returns 0 if listening fails.
quint16 closedPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0; // closed once probe goes
}

} // namespace

class InstallDialogTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    QTemporaryDir m_root; // the temp dir lies deep inside, so a file escaping it still lands here
    std::unique_ptr<TestHttpServer> m_server;
    // Made in init() and deleted in cleanup(). The AppHarness tests don't use it; they ask the
    // harness for its navigator.
    Navigator *m_nav = nullptr;
    // The bottom screen. When it is on top again, the dialog has left.
    Screen *m_base = nullptr;
    QStringList m_toasts;
    QStringList m_installs;

    // Three levels below m_root, so even a name like ../../../x.apk would still land inside
    // m_root, where filesUnderRoot() finds it.
    QString tempDir() const { return m_root.filePath("a/b/tmp"); }
    // The Hidden filter matters: a name such as .._.._x.apk starts with a dot, counts as hidden on
    // Unix and would otherwise be missed.
    QStringList filesUnderRoot() const
    {
        QStringList files;
        for (QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files.append(QDir(m_root.path()).relativeFilePath(it.next()));
        return files;
    }
    // The dialog may close and be deleted during a test, so callers that go that far keep the
    // result in a QPointer.
    InstallDialog *openDialog(const QString &url, ScreenContext context)
    {
        auto *dialog = new InstallDialog(context, url, QString::fromLatin1(kCredential));
        context.navigator->push(dialog);
        return dialog;
    }
    InstallDialog *open(const QString &url) { return openDialog(url, testContext({}, m_nav)); }
    // Uses the context of the running MyApp, so the dialog appears in the harness window and not
    // on m_nav.
    InstallDialog *openIn(const AppHarness &app)
    {
        return openDialog(m_server->url("/dav/app.apk").toString(), app.view()->findChild<MyApp *>()->context());
    }
    static QString focusName(const AppHarness &app)
    {
        return app.focusItem() ? app.focusItem()->objectName() : QString();
    }
    // Gives the same answer whatever the path. The handler keeps its own copy, so callers can pass
    // a temporary.
    void serveAll(const TestHttpServer::Answer &answer)
    {
        m_server->setHandler([answer](const TestHttpServer::Request &) { return answer; });
    }
    // Registers the installer that later dialogs will reach; no package is installed by this call.
    void useInstaller(bool success) { PackageInstaller::install(std::make_unique<AnsweringInstaller>(success, &m_installs)); }
    // Runs the event loop until the package is complete. A failed download never reaches that
    // step, so it shows up as false after the full 10 s.
    bool downloaded(InstallDialog *dialog)
    {
        dialog->download();
        return QTest::qWaitFor([dialog] { return dialog->step() == "WaitForInstall"; }, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(name, m_home.filePath(name).toUtf8());
        QVERIFY(QDir().mkpath(tempDir()));
        qputenv("TMPDIR", tempDir().toUtf8());
        // The path checks in the tests rest on this redirection. If it did not take, the failure
        // here keeps Qt Test from running them.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::TempLocation), tempDir());
    }
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_nav = new Navigator;
        m_base = new Screen(testContext({}, m_nav), QStringLiteral("none.qml"));
        m_nav->push(m_base);
        m_toasts.clear();
        m_installs.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        // The receiver is the test object, which lives through all rows. Without this, each init()
        // would add a connection and one toast would be recorded several times.
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        delete m_nav;
        m_server.reset();
        // Puts a refusing installer back, so that a success set by one test does not carry over to
        // the next.
        useInstaller(false);
        // Only the temp directory is emptied. A file that escaped into a parent would stay and
        // also fail later checks of filesUnderRoot().
        QDir(tempDir()).removeRecursively();
        QDir().mkpath(tempDir());
    }

    void downloadSendsTheCredentialAndReportsEachChunk()
    {
        const QByteArray body = packageBody(200 * 1024);
        // 200 KiB at 800 KiB/s takes about a quarter of a second, long enough for progress reports
        // between 0 and 1, which the any_of check below needs.
        serveAll({.body = body, .bytesPerSecond = 800 * 1024});
        InstallDialog *dialog = open(m_server->url("/dav/app.apk").toString());
        QCOMPARE(dialog->step(), QString());
        QVERIFY(dialog->localPath().isEmpty());
        QList<double> shares;
        connect(dialog, &InstallDialog::progressChanged, this, [&] { shares.append(dialog->progress()); });

        QVERIFY(downloaded(dialog));
        QCOMPARE(dialog->localPath(), tempDir() + "/app.apk");
        QCOMPARE(dialog->progress(), 1.0);
        QVERIFY(std::is_sorted(shares.begin(), shares.end()));
        QVERIFY(std::any_of(shares.begin(), shares.end(), [](double s) { return s > 0 && s < 1; }));
        QFile file(dialog->localPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);

        const QList<TestHttpServer::Request> requests = m_server->requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, QStringLiteral("/dav/app.apk"));
        // Collects every Authorization header instead of the first, so a credential sent twice
        // fails too. Header names are compared without case, as HTTP defines them.
        QList<QByteArray> auth;
        for (const auto &[name, value] : requests.first().headers) {
            if (name.compare("authorization", Qt::CaseInsensitive) == 0)
                auth.append(value);
        }
        QCOMPARE(auth, QList<QByteArray>{"Basic " + kCredential});
        QVERIFY(!dialog->backClosable());
    }

    // The expected names follow from taking the last segment before decoding it: a%2F..%2Fb.apk
    // decodes to a/../b.apk, and each slash then becomes an underscore, giving a_.._b.apk.
    // Backslash and NUL are replaced likewise. Where the segment is empty or only dots,
    // package.apk is expected.
    void packageStaysInsideTheTempDir_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "/dav/app.apk" << "app.apk";
        QTest::newRow("encoded space and unicode") << "/dav/My%20%E5%BA%94%E7%94%A8.apk" << "My 应用.apk";
        QTest::newRow("dot-dot in the address") << "/../../x.apk" << "x.apk";
        QTest::newRow("encoded slashes") << "/dav/a%2F..%2Fb.apk" << "a_.._b.apk";
        QTest::newRow("encoded dot-dot and slash") << "/dav/..%2F..%2Fx.apk" << ".._.._x.apk";
        QTest::newRow("encoded backslashes") << "/dav/..%5C..%5Cc.apk" << ".._.._c.apk";
        QTest::newRow("encoded NUL") << "/dav/x%00.apk" << "x_.apk";
        QTest::newRow("encoded dot-dot") << "/dav/%2E%2E" << "package.apk";
        QTest::newRow("dot") << "/dav/." << "package.apk";
        QTest::newRow("trailing slash") << "/dav/" << "package.apk";
    }
    void packageStaysInsideTheTempDir()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        serveAll({.body = "pkg"});
        // Joined as plain text so that the dialog receives the row's dots and escapes exactly as
        // written.
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()) + path;
        InstallDialog *dialog = open(url);
        QVERIFY(downloaded(dialog));
        QCOMPARE(dialog->localPath(), tempDir() + '/' + name);
        // Looks at the whole tree: the package must be the only file, with no partial or stray one
        // beside it.
        QCOMPARE(filesUnderRoot(), QStringList{"a/b/tmp/" + name});
    }

    void installAnswer_data()
    {
        QTest::addColumn<bool>("success");
        QTest::newRow("installed") << true;
        QTest::newRow("refused") << false;
    }
    void installAnswer()
    {
        QFETCH(bool, success);
        useInstaller(success);
        serveAll({.body = "pkg"});
        // A successful installation closes the dialog, so the success branch below checks the
        // navigator and leaves the dialog alone.
        QPointer<InstallDialog> dialog = open(m_server->url("/dav/app.apk").toString());
        dialog->install(); // nothing downloaded yet
        QVERIFY(m_installs.isEmpty());
        QVERIFY(downloaded(dialog));

        dialog->install();
        QCOMPARE(m_installs, QStringList{tempDir() + "/app.apk"});
        if (success) {
            QCOMPARE(m_toasts, QStringList{"Install Success"});
            QCOMPARE(m_nav->top(), m_base);
        } else {
            QVERIFY(m_toasts.isEmpty());
            QCOMPARE(m_nav->top(), dialog.data());
            QCOMPARE(dialog->step(), QStringLiteral("WaitForInstall"));
            QVERIFY(!dialog->backClosable());
            // Back counts as handled although the dialog stays open.
            QVERIFY(dialog->handleAction(InputAction::Back));
            QCOMPARE(m_nav->top(), dialog.data());
        }
    }

    void failedDownload_data()
    {
        QTest::addColumn<int>("status"); // 0: no server
        QTest::addColumn<bool>("drop");
        QTest::newRow("not found") << 404 << false;
        QTest::newRow("unauthorised") << 401 << false;
        QTest::newRow("server error") << 500 << false;
        QTest::newRow("connection dropped") << 0 << true;
        QTest::newRow("connection refused") << 0 << false;
    }
    void failedDownload()
    {
        QFETCH(int, status);
        QFETCH(bool, drop);
        QList<QPair<QByteArray, QByteArray>> headers;
        if (status == 401)
            headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"dav\"")));
        // Status 0 means no HTTP status is expected. The 200 put in its place is never seen, since
        // the connection is dropped or, in the refused row, this server is not contacted.
        serveAll({.status = status ? status : 200, .headers = headers, .body = "no", .dropConnection = drop});
        const QString url = status || drop ? m_server->url("/dav/app.apk").toString()
                                           : QStringLiteral("http://127.0.0.1:%1/dav/app.apk").arg(closedPort());
        QPointer<InstallDialog> dialog = open(url);
        dialog->download();
        QTRY_COMPARE_WITH_TIMEOUT(dialog->step(), QStringLiteral("Failed"), 10000);
        // Stays 0 when no HTTP answer arrived, which tells a network failure from a server's
        // refusal.
        QCOMPARE(dialog->failedStatus(), status);
        QVERIFY(filesUnderRoot().isEmpty());
        dialog->install();
        QVERIFY(m_installs.isEmpty());
        // Back, refused while the download could still go on, now lets the user out.
        QVERIFY(dialog->handleAction(InputAction::Back));
        QCOMPARE(m_nav->top(), m_base);
    }

    void unsizedBodyShowsNoShareAndCompletes()
    {
        const QByteArray body = packageBody(150 * 1024);
        serveAll({.body = body, .bytesPerSecond = 600 * 1024, .omitContentLength = true});
        InstallDialog *dialog = open(m_server->url("/dav/app.apk").toString());
        int reports = 0;
        // Gathered in a flag and checked after the download, because a failing QVERIFY inside the
        // lambda would only leave the lambda, not the test.
        bool shareBeforeEnd = false;
        connect(dialog, &InstallDialog::progressChanged, this, [&] {
            ++reports;
            shareBeforeEnd |= dialog->sizeKnown() && dialog->received() < body.size();
            shareBeforeEnd |= dialog->progress() > 0 && dialog->progress() < 1;
        });
        QVERIFY(downloaded(dialog));
        QVERIFY(reports > 2);
        QVERIFY(!shareBeforeEnd);
        QCOMPARE(dialog->received(), qint64(body.size()));
        QFile file(dialog->localPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
    }

    // The whole path by keys in the real window: the focus always sits on a visible button.
    void keysThroughDownloadAndInstall()
    {
        AppHarness app;
        QVERIFY(app.start());
        useInstaller(true);
        // About half a second of download, which leaves time to look at the Downloading step.
        serveAll({.body = packageBody(200 * 1024), .bytesPerSecond = 400 * 1024});
        Navigator *nav = app.navigator();
        QPointer<InstallDialog> dialog = openIn(app);
        QTRY_COMPARE(focusName(app), QStringLiteral("downloadButton"));
        app.key(Qt::Key_Down);
        QCOMPARE(focusName(app), QStringLiteral("cancelButton"));
        app.key(Qt::Key_Up);
        QCOMPARE(focusName(app), QStringLiteral("downloadButton"));
        app.key(Qt::Key_Escape);
        QTest::mouseClick(app.view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); // beside the panel
        QCOMPARE(nav->top(), dialog.data());

        app.key(Qt::Key_Return);
        QCOMPARE(dialog->step(), QStringLiteral("Downloading"));
        QVERIFY(!app.find("downloadButton") && !app.find("cancelButton"));
        // This step has no buttons, so the focus has to move to the progress display.
        QTRY_COMPARE(focusName(app), QStringLiteral("downloadProgress"));
        QTRY_VERIFY(dialog->progress() > 0 && dialog->progress() < 1);
        // The percentage is cut, not rounded: a progress of 0.379 reads 37%.
        QCOMPARE(app.find("progressText")->property("text").toString(),
                 QString::number(int(dialog->progress() * 100)) + '%');
        QCOMPARE(app.find("progressBar")->width(), app.find("progressTrack")->width() * dialog->progress());
        app.key(Qt::Key_Escape);
        QCOMPARE(nav->top(), dialog.data());

        QTRY_COMPARE_WITH_TIMEOUT(focusName(app), QStringLiteral("installButton"), 10000);
        QCOMPARE(app.find("installMessage")->property("text").toString(), QStringLiteral("Download Complete, Install Now？"));
        app.key(Qt::Key_Down);
        QCOMPARE(focusName(app), QStringLiteral("cancelButton"));
        app.key(Qt::Key_Up);
        app.key(Qt::Key_Return);
        QCOMPARE(m_installs, QStringList{tempDir() + "/app.apk"});
        QCOMPARE(m_toasts, QStringList{"Install Success"});
        QTRY_COMPARE(nav->depth(), 1);
        // The dialog must be deleted, not just taken off the stack.
        QVERIFY(!dialog);
    }

    void keysOutOfEachStep_data()
    {
        QTest::addColumn<int>("status"); // of the download; 0: none started
        QTest::addColumn<int>("key");
        QTest::newRow("cancel the offer") << 0 << int(Qt::Key_Return);
        QTest::newRow("cancel after a failure") << 404 << int(Qt::Key_Return);
        QTest::newRow("back after a failure") << 404 << int(Qt::Key_Escape);
        QTest::newRow("cancel the installation") << 200 << int(Qt::Key_Select);
    }
    void keysOutOfEachStep()
    {
        QFETCH(int, status);
        QFETCH(int, key);
        AppHarness app;
        QVERIFY(app.start());
        serveAll({.status = status, .body = "pkg"});
        QPointer<InstallDialog> dialog = openIn(app);
        QTRY_COMPARE(focusName(app), QStringLiteral("downloadButton"));
        if (status) {
            app.key(Qt::Key_Select);
            // After a failure there is nothing to install, so the focus starts on Cancel; after a
            // download it starts on Install.
            QTRY_COMPARE(focusName(app), QString(status == 200 ? "installButton" : "cancelButton"));
            QCOMPARE(dialog->step(), QString(status == 200 ? "WaitForInstall" : "Failed"));
            QVERIFY(!app.find("downloadButton"));
        }
        // From the download or install button, Down leads to Cancel. After a failure the focus is
        // there already.
        if (focusName(app) != "cancelButton")
            app.key(Qt::Key_Down);
        QCOMPARE(focusName(app), QStringLiteral("cancelButton"));
        app.key(key);
        QTRY_COMPARE(app.navigator()->depth(), 1);
    }
};

QTEST_MAIN(InstallDialogTest)
#include "InstallDialogTest.moc"
