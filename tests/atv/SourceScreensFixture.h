#pragma once
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "main/Language.h"
#include "platform/pickers/FilePicker.h"
#include "tool/LoadingOverlay.h"
#include "tool/Toast.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

// Stands in for a screen of another section (the home screen, the live player).
class StandInScreen : public Screen
{
public:
    StandInScreen(const ScreenContext &context, const QString &name) : Screen(context, QStringLiteral("none.qml"))
    {
        setObjectName(name);
    }
};

// Answers the file chooser with a preset path and records how it was asked.
class AnsweringFilePicker : public FilePicker
{
public:
    struct Log
    {
        int calls = 0;
        QList<TypeGroup> types;
        QString startDirectory;
        // Stays nullopt until a test sets it, the same answer pickDirectory gives.
        std::optional<QString> answer;
    };
    explicit AnsweringFilePicker(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    void pickFile(const QList<TypeGroup> &types, const QString &startDirectory, Answer answer) override
    {
        ++m_log->calls;
        m_log->types = types;
        m_log->startDirectory = startDirectory;
        answer(m_log->answer);
    }
    void pickDirectory(const QString &, Answer answer) override { answer(std::nullopt); }

private:
    std::shared_ptr<Log> m_log;
};

// A fresh store, documents folder and navigation stack (a home stand-in at the bottom)
// per test; toasts are recorded with whether the loading overlay was still up.
class SourceScreensFixture
{
public:
    SourceScreensFixture()
    {
        qputenv("XDG_DOCUMENTS_DIR", documents().toUtf8());
        QDir().mkpath(documents());
        prefs = Preferences(PreferenceStore::open(m_dir.filePath(QStringLiteral("p.sqlite"))));
        Language::apply(false);
        nav = new Navigator;
        context = testContext(prefs, nav);
        nav->push(new StandInScreen(context, QStringLiteral("HomePage")));
        picker = std::make_shared<AnsweringFilePicker::Log>();
        FilePicker::install(std::make_unique<AnsweringFilePicker>(picker));
        // With m_context as receiver the connection ends when the fixture is destroyed, so the
        // lambda cannot run on a dead this.
        QObject::connect(&Toast::instance(), &Toast::toastShown, &m_context, [this](const QString &text) {
            toasts.append(text);
            overlayAtToast.append(LoadingOverlay::instance().shown());
        });
    }
    ~SourceScreensFixture()
    {
        // Runs in the destructor body, so prefs, context and the temporary folder still exist
        // while the navigator comes down.
        delete nav;
        ScreenRegistry::unregisterAll();
        LoadingOverlay::instance().hide();
    }

    void registerPlayer()
    {
        ScreenRegistry::registerScreen(QStringLiteral("LiveTvPlayer"), [](const ScreenContext &c) -> Screen * {
            return new StandInScreen(c, QStringLiteral("LiveTvPlayer"));
        });
    }

    QString documents() const { return m_dir.filePath(QStringLiteral("documents")); }
    // Only builds the name and creates nothing, so an unwritten name serves as a missing file.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Returns the full path, or an empty string if the file did not open or took fewer bytes than
    // given.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

    // An address on 127.0.0.1 where nothing listens.
    static QString refusedUrl()
    {
        // Port 0 lets the system pick a free port; closing the server leaves that number with no
        // listener.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        const quint16 port = server.serverPort();
        server.close();
        return QStringLiteral("http://127.0.0.1:%1/list.m3u").arg(port);
    }

    Navigator *nav = nullptr;
    Preferences prefs;
    ScreenContext context;
    std::shared_ptr<AnsweringFilePicker::Log> picker;
    QStringList toasts;
    QList<bool> overlayAtToast;

private:
    QTemporaryDir m_dir;
    QObject m_context;
};
