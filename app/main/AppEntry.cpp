#include "main/AppEntry.h"

#include "atv/AtvScreens.h"
#include "common/Navigator.h"
#include "common/Screen.h"
#include "components/EnsureVisible.h"
#include "components/FocusKeyboardListener.h"
#include "components/Icon.h"
#include "components/TitleBar.h"
#include "input/ActionRouter.h"
#include "input/InputLayer.h"
#include "main/Language.h"
#include "main/MyApp.h"
#include "main/Scale.h"
#include "platform/system/WakeLock.h"
#include "platform/window/WindowControl.h"
#include "providers/TitleBarStateModel.h"
#include "setting/SettingScreens.h"
#include "tool/LoadingOverlay.h"
#include "tool/Toast.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>
#include <clocale>

namespace AppEntry {

namespace {
// A process-wide object as a QML singleton; unlike registerSingletonInstance this serves
// any number of engines (tests create one per window).
template <typename T>
void registerShared(const char *uri, const char *name, T *object)
{
    qmlRegisterSingletonType<T>(uri, 1, 0, name, [object](QQmlEngine *, QJSEngine *) -> QObject * {
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    });
}
} // namespace

void registerQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char *uri = "Tandrel";
    qmlRegisterType<FocusKeyboardListener>(uri, 1, 0, "FocusKeyboardListener");
    qmlRegisterType<TitleBar>(uri, 1, 0, "TitleBar");
    qmlRegisterType<Icon>(uri, 1, 0, "Icon");
    qmlRegisterUncreatableType<Screen>(uri, 1, 0, "Screen", QStringLiteral("screens come from C++"));
    qmlRegisterUncreatableType<Navigator>(uri, 1, 0, "Navigator", QStringLiteral("one navigator"));
    qmlRegisterUncreatableType<MyApp>(uri, 1, 0, "MyApp", QStringLiteral("one frame"));
    qmlRegisterUncreatableMetaObject(InputAction::staticMetaObject, uri, 1, 0, "InputAction", QStringLiteral("an enumeration"));
    registerShared(uri, "Toast", &Toast::instance());
    registerShared(uri, "LoadingOverlay", &LoadingOverlay::instance());
    registerShared(uri, "TitleBarStateModel", &TitleBarStateModel::instance());
    registerShared("Tandrel.Units", "ScaleInfo", &Scale::instance());
    registerShared(uri, "EnsureVisibleLogic", &EnsureVisible::instance());
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/tandrel/main/singletons/Units.qml")), uri, 1, 0, "Units");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/tandrel/main/singletons/Theme.qml")), uri, 1, 0, "Theme");
}

void start(QQuickView *view)
{
    // libmpv parses numbers with the C locale; Qt may have changed it.
    std::setlocale(LC_NUMERIC, "C");
    Language::apply(Language::resolveChinese(Language::systemLocaleName()));
    registerQmlTypes();
    registerSettingScreens();
    registerAtvScreens();
    WindowControl::instance().setWindow(view);

    auto *frame = new MyApp(view);
    // Every key passes the input layer before Qt delivers it to an item.
    auto router = std::make_unique<ActionRouter>(view, frame->navigator(), [frame](Action action, QQuickItem *screenView) {
        return frame->handleUnhandledAction(action, screenView);
    });
    view->installEventFilter(new InputLayer(std::move(router), frame));
    view->rootContext()->setContextProperty(QStringLiteral("app"), frame);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/tandrel/main/MyAppView.qml")));
    // The empty frame reaches the screen first; the store and the home screen follow.
    QObject::connect(view, &QQuickWindow::frameSwapped, frame, &MyApp::start,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // The display stays awake while the program runs; not needed before the first frame.
    QTimer::singleShot(0, view, [] { WakeLock::enable(); });
}

} // namespace AppEntry
