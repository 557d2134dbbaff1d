#pragma once
// The real program on an X display under a window manager, driven by real X11 key and
// pointer events (xdotool), with its window grabbed for pixels and its log read for what
// happened inside.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class DesktopSession
{
public:
    static constexpr int kWait = 20000;

    ~DesktopSession() { stop(); }

    QString home() const { return m_home.path(); }

    static QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static QString xdo(const QStringList &args) { return run(QStringLiteral("xdotool"), args); }

    // Starts the window manager and the program with a fresh HOME; true once its window shows.
    // A session in a window, left so the day before: a first start fills the screen, which
    // the window journey covers; journeys that measure a windowed layout start here.
    bool startInAWindow(const QString &binary)
    {
        const QString stateDir = home() + "/.local/state/tandrel";
        QFile state(stateDir + "/window.json");
        if (!QDir().mkpath(stateDir) || !state.open(QIODevice::WriteOnly))
            return false;
        state.write(R"({"x":320,"y":180,"width":1280,"height":720,"maximised":false,"fullScreen":false})");
        state.close();
        return start(binary);
    }
    bool start(const QString &binary)
    {
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (openbox.isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            return false;
        m_windowManager.start(openbox, {"--sm-disable"});
        if (!m_windowManager.waitForStarted())
            return false;
        QTest::qWait(500);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        // Hidden, so the folder chooser opened on HOME shows only what a test puts there.
        env.insert("XDG_DATA_HOME", m_home.filePath(".local/share"));
        env.insert("XDG_CONFIG_HOME", m_home.filePath(".config"));
        env.insert("XDG_CACHE_HOME", m_home.filePath(".cache"));
        env.insert("XDG_STATE_HOME", m_home.filePath(".local/state"));
        env.insert("XDG_DOCUMENTS_DIR", m_home.filePath("Documents"));
        env.remove("LC_ALL");
        env.remove("LC_MESSAGES");
        env.insert("LANG", "C.UTF-8");
        env.insert("QT_LOGGING_RULES", "tandrel.nav.debug=true;tandrel.engine.debug=true");
        m_program.setProcessEnvironment(env);
        m_binary = binary;
        QObject::connect(&m_program, &QProcess::readyReadStandardError, [this] {
            m_log += QString::fromUtf8(m_program.readAllStandardError());
        });
        return launch();
    }

    // Ends the program and starts it again on the same HOME, as the next day's start finds
    // it; true once its window shows again.
    bool restart()
    {
        keepJourneyLog();
        m_program.terminate();
        if (!m_program.waitForFinished(5000))
            m_program.kill();
        m_log += QString::fromUtf8(m_program.readAllStandardError());
        return launch();
    }

    void stop()
    {
        for (QProcess *p : {&m_program, &m_windowManager}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
            }
        }
        keepJourneyLog();
    }

    bool running() const { return m_program.state() == QProcess::Running; }
    qint64 pid() const { return m_program.processId(); }
    bool waitForExit(int ms) { return m_program.state() == QProcess::NotRunning || m_program.waitForFinished(ms); }
    QProcess::ExitStatus exitStatus() const { return m_program.exitStatus(); }
    int exitCode() const { return m_program.exitCode(); }

    // Starts the program once more with the same settings; its exit code, or -1 when it
    // did not end within the wait.
    int startAgain() const
    {
        QProcess second;
        second.setProcessEnvironment(m_program.processEnvironment());
        second.start(m_binary, {});
        if (!second.waitForFinished(kWait)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        return second.exitCode();
    }
    // The visible windows called Tandrel.
    static int windowCount()
    {
        return int(xdo({"search", "--onlyvisible", "--name", "^Tandrel$"}).split('\n', Qt::SkipEmptyParts).size());
    }
    // Everything the program logged so far (navigation and engine lines).
    QString log() const { return m_log; }
    bool logged(const QString &text) const { return m_log.contains(text); }
    bool waitForLog(const QString &text, int afterOffset = 0) const
    {
        return QTest::qWaitFor([&] { return m_log.indexOf(text, afterOffset) >= 0; }, kWait);
    }
    // From the home screen: Movies, Add Media, and Return on the chooser's `entry`th kind of
    // source ("Webdav" the first); each screen waited for in the log after `afterOffset`.
    void openAddMedia(int entry, int afterOffset = 0) const
    {
        key("Right");
        key("Return");
        QVERIFY(waitForLog("push MoviesSettingPage", afterOffset));
        key("Return");
        QVERIFY(waitForLog("push ChoiceDialog", afterOffset));
        for (int i = 0; i < entry; ++i)
            key("Down");
        key("Return");
    }

    void key(const QString &name) const
    {
        xdo({"key", "--delay", "120", name});
        QTest::qWait(150);
    }
    void hold(const QString &name, int ms) const
    {
        xdo({"keydown", name});
        QTest::qWait(ms);
        xdo({"keyup", name});
        QTest::qWait(150);
    }
    void type(const QString &text) const { xdo({"type", "--delay", "20", text}); }

    QImage grab() const
    {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(m_window.toULongLong()).toImage();
        // For a look at what the test saw: TANDREL_E2E_SHOTS=<dir>.
        static int n = 0;
        if (const QString dir = qEnvironmentVariable("TANDREL_E2E_SHOTS"); !dir.isEmpty())
            shot.save(QStringLiteral("%1/shot%2.png").arg(dir).arg(++n, 3, 10, QLatin1Char('0')));
        return shot;
    }
    QSize windowSize() const
    {
        QSize size;
        for (const QString &line : xdo({"getwindowgeometry", "--shell", m_window}).split('\n')) {
            if (line.startsWith("WIDTH="))
                size.setWidth(line.mid(6).toInt());
            else if (line.startsWith("HEIGHT="))
                size.setHeight(line.mid(7).toInt());
        }
        return size;
    }

private:
    bool launch()
    {
        m_program.start(m_binary, {});
        if (!m_program.waitForStarted())
            return false;
        const bool shown = QTest::qWaitFor([this] {
            m_window = xdo({"search", "--onlyvisible", "--name", "^Tandrel$"}).section('\n', 0, 0);
            return !m_window.isEmpty();
        }, kWait);
        if (!shown)
            return false;
        xdo({"windowactivate", "--sync", m_window});
        xdo({"mousemove", "0", "0"}); // the pointer hovers over nothing
        QTest::qWait(1500);           // the home screen follows the first frame
        m_journeyFrom = m_log.size();
        return true;
    }

    QTemporaryDir m_home;
    QProcess m_windowManager;
    QProcess m_program;
    // For the journeys benchmark: what the program logged after its home screen showed.
    void keepJourneyLog()
    {
        const QString path = qEnvironmentVariable("TANDREL_JOURNEY_LOG");
        if (path.isEmpty() || m_journeyFrom < 0)
            return;
        m_log += QString::fromUtf8(m_program.readAllStandardError());
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.write(m_log.mid(m_journeyFrom).toUtf8());
        m_journeyFrom = -1;
    }

    qsizetype m_journeyFrom = -1;
    QString m_window;
    QString m_binary;
    QString m_log;
};
