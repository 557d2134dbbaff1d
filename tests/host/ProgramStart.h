#pragma once
// Starts the real program on a fresh HOME, calling out to no vendor service, and waits for
// its home screen to be drawn.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

inline QProcessEnvironment freshHomeEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("XDG_STATE_HOME", home.filePath("state"));
    env.insert("TANDREL_VENDOR_BASE_URL", QString()); // no calls out
    env.insert("TANDREL_STARTUP_TRACE", "1");         // says when the home screen is drawn
    env.remove("QT_LOGGING_RULES");
    return env;
}

// What the program wrote to standard error until its home was drawn (or it ended, or two
// minutes passed).
inline QByteArray waitForHome(QProcess &app)
{
    QByteArray err;
    QElapsedTimer waited;
    waited.start();
    while (!err.contains("startup: home-drawn") && app.state() == QProcess::Running && waited.elapsed() < 120000) {
        app.waitForReadyRead(200);
        err += app.readAllStandardError();
    }
    return err;
}
