/*
 * Starts the application in a real window on temporary directories and lets tests drive it with
 * keys and clicks. The constructor redirects the paths, and start() then opens the window and
 * returns once the home screen has been drawn. After that, tests look up items, the focus or the
 * navigator and send input; before start() those lookups give null.
 */
#include "AppHarness.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "global/Global.h"
#include "main/AppEntry.h"
#include "main/MyApp.h"
#include "platform/keyboard/OnScreenKeyboard.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

AppHarness::AppHarness()
{
    // The directories are redirected before start(), so the application finds the temporary ones
    // when it first looks them up.
    qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
    qputenv("XDG_CACHE_HOME", m_dir.filePath("cache").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", m_dir.filePath("documents").toUtf8());
    Global::setStorePathForTesting(m_dir.filePath("data/tandrel/preferences.sqlite"));
}

AppHarness::~AppHarness()
{
    // The window goes first, so nothing in it is still running when the store path is reset.
    m_view.reset();
    Global::setStorePathForTesting(QString());
}

bool AppHarness::start()
{
    // Has to be set before the first window sets up its scene graph; later calls have no effect.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    m_view = std::make_unique<QQuickView>();
    m_view->setFlags(Qt::Window | Qt::FramelessWindowHint);
    m_view->resize(1280, 720);
    AppEntry::start(m_view.get());
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view.get()))
        return false;
    m_view->requestActivate();
    if (!QTest::qWaitFor([this] { return m_view->rootObject() && m_view->rootObject()->property("homeDrawn").toBool(); },
                         10000))
        return false;
    // Positioners lay out on the next frame: clicks aimed at the home screen need it drawn.
    bool swapped = false;
    QObject::connect(m_view.get(), &QQuickWindow::frameSwapped, m_view.get(), [&swapped] { swapped = true; },
                     Qt::SingleShotConnection);
    // A scene at rest may draw no further frame, so one is requested; otherwise the wait could run
    // into its 10 seconds.
    m_view->update();
    return QTest::qWaitFor([&swapped] { return swapped; }, 10000);
}

namespace {
// The visual tree, not the QObject tree: views made by Loaders are not QObject children.
QQuickItem *findVisible(QQuickItem *item, const QString &objectName)
{
    // A hidden item rules out everything beneath it, so a match is visible all the way up.
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findVisible(child, objectName))
            return found;
    }
    return nullptr;
}
} // namespace

QQuickItem *AppHarness::find(const QString &objectName) const
{
    if (!m_view || !m_view->rootObject())
        return nullptr;
    return findVisible(m_view->rootObject(), objectName);
}

Navigator *AppHarness::navigator() const
{
    const MyApp *frame = m_view ? m_view->findChild<MyApp *>() : nullptr;
    return frame ? frame->navigator() : nullptr;
}

QQuickItem *AppHarness::focusItem() const
{
    return m_view ? m_view->activeFocusItem() : nullptr;
}

void AppHarness::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_view.get(), Qt::Key(key), modifiers);
}

void AppHarness::click(QQuickItem *item)
{
    // The centre is mapped to window coordinates: an unscaled 100 by 40 item at (200, 300) is
    // clicked at (250, 320).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void AppHarness::hold(int key, int ms)
{
    // Sent directly because QTest's key functions do not mark events as auto-repeat.
    const auto send = [this, key](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QGuiApplication::sendEvent(m_view.get(), &event);
    };
    QElapsedTimer held;
    held.start();
    send(QEvent::KeyPress, false);
    while (held.elapsed() < ms) {
        // Waiting also runs the event loop, so the application's timers go on during the hold. The
        // default 800 ms gives at most about 20 repeats.
        QTest::qWait(40);
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

bool AppHarness::waitForKeyboardOver(const char *screenClass) const
{
    return QTest::qWaitFor(
        [&] {
            // Looked up anew on each poll, since the top screen and the focus change while the
            // keyboard opens. The screen at depth - 2 is the one directly beneath it.
            const Navigator *nav = navigator();
            const auto *keyboard = nav ? nav->topAs<OnScreenKeyboard>() : nullptr;
            const QQuickItem *focus = focusItem();
            return keyboard && keyboard->view() && focus && keyboard->view()->isAncestorOf(focus) &&
                   nav->depth() >= 2 && nav->at(nav->depth() - 2)->inherits(screenClass);
        },
        10000);
}
