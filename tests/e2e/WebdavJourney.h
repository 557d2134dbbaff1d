#pragma once
// What the WebDAV journeys share: the real program on a desktop and a real rclone server
// serving a folder of the test's under one account.
#include "DesktopSession.h"
#include "WebdavTestServer.h"

#include <QTemporaryDir>
#include <QtTest>

class WebdavJourney : public QObject
{
protected:
    inline static const QString kUser = QStringLiteral("viewer");
    inline static const QString kPassword = QStringLiteral("se:cr@t");

    DesktopSession m_desktop;
    QTemporaryDir m_served;
    std::unique_ptr<WebdavTestServer> m_server;

    void key(const QString &name) { m_desktop.key(name); }
    int mark() const { return int(m_desktop.log().size()); }
    bool waitForLog(const QString &text, int from = 0) { return m_desktop.waitForLog(text, from); }

    // rclone on what the test put in m_served, then the program.
    void startServerAndProgram()
    {
        QString error;
        m_server = WebdavTestServer::start(WebdavTestServer::Kind::Rclone, m_served.path(), kUser, kPassword, &error);
        QVERIFY2(m_server, qPrintable(error));
        QVERIFY2(m_desktop.start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }
};
