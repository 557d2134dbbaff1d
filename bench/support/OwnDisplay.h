#pragma once
// An X server of the benchmark's own (Xvfb, 1920×1080), on the first free display number,
// so figures do not depend on the screen size of whatever display the run was started on.
#include <QFile>
#include <QProcess>
#include <QTest>

class OwnDisplay
{
public:
    ~OwnDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }

    // Starts the server and points this process and its children at it.
    bool start()
    {
        for (int n = 90; n < 140; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            m_name = QStringLiteral(":%1").arg(n);
            m_server.start(QStringLiteral("Xvfb"), {m_name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
            if (m_server.waitForStarted() && QTest::qWaitFor([n] {
                    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));
                }, 5000)) {
                qputenv("DISPLAY", m_name.toLatin1());
                qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
                return true;
            }
            m_server.kill();
            m_server.waitForFinished();
        }
        return false;
    }
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};
