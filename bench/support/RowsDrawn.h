#pragma once
#include "AppHarness.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "files/FolderBrowserPage.h"
#include "main/MyApp.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTest>

#include <atomic>

// Times a folder browser in the real window: from the route to the first frame shown after
// its rows exist.
class RowsDrawn
{
public:
    explicit RowsDrawn(AppHarness &harness) : m_harness(harness)
    {
        m_clock.start();
        QObject::connect(harness.view(), &QQuickWindow::frameSwapped, harness.view(),
                         [this] { m_lastSwap = m_clock.nsecsElapsed(); }, Qt::DirectConnection);
    }

    // Milliseconds, or a negative number when the rows or the frame never came. The browser
    // stays open for the caller to check, then close().
    double open(const Route &route)
    {
        const qint64 start = m_clock.nsecsElapsed();
        m_harness.view()->findChild<MyApp *>()->context().open(route);
        m_page = m_harness.navigator()->topAs<FolderBrowserPage>();
        if (!m_page || !QTest::qWaitFor([&] { return m_page->ready() && m_harness.find(QStringLiteral("fileRow0")); }, 60000))
            return -1;
        const qint64 rowsMade = m_clock.nsecsElapsed();
        if (!QTest::qWaitFor([&] { return m_lastSwap.load() > rowsMade; }, 10000))
            return -2;
        return (m_lastSwap.load() - start) / 1e6;
    }
    template <typename Page>
    Page *page() const { return qobject_cast<Page *>(m_page); }
    void close()
    {
        m_harness.navigator()->pop();
        QTest::qWait(200); // the view goes, the window settles
    }

private:
    AppHarness &m_harness;
    QElapsedTimer m_clock;
    std::atomic<qint64> m_lastSwap{0};
    FolderBrowserPage *m_page = nullptr;
};
