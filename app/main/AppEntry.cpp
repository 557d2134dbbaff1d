#include "main/AppEntry.h"

#include "atv/AtvScreens.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "components/FocusKeeper.h"
#include "components/WindowPanel.h"
#include "files/FileScreens.h"
#include "files/players/PlayerScreens.h"
#include "global/Global.h"
#include "movies/MovieScreens.h"
#include "music/MusicScreens.h"
#include "input/ActionRouter.h"
#include "input/InputLayer.h"
#include "input/RemoteButtonSource.h"
#include "main/Language.h"
#include "main/MyApp.h"
#include "platform/image/ImageProvider.h"
#include "platform/pickers/PickerScreens.h"
#include "platform/remotes/cec/CecInput.h"
#include "platform/remotes/cec/CecRemote.h"
#include "platform/remotes/lirc/LircInput.h"
#include "platform/remotes/gamepad/GamepadInput.h"
#include "platform/system/WakeLock.h"
#include "platform/window/WindowControl.h"
#include "setting/SettingScreens.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>

#include <QTimer>
#include <clocale>

namespace AppEntry {

void start(QQuickView *view)
{
    // libmpv parses numbers with the C locale; Qt may have changed it.
    std::setlocale(LC_NUMERIC, "C");
    Language::apply(Language::resolveChinese(Language::systemLocaleName()));
    registerSettingScreens();
    registerAtvScreens();
    registerFileScreens();
    registerPlayerScreens();
    registerMovieScreens();
    registerMusicScreens();
    registerPickerScreens();
    ScreenRegistry::registerScreen(QStringLiteral("WindowPanel"), [](const ScreenContext &context) -> Screen * {
        return new WindowPanel(context);
    });
    WindowControl::instance().setWindow(view);

    auto *frame = new MyApp(view);
    frame->setFocusKeeper(new FocusKeeper(view, frame->navigator(), frame));
    // Every key passes the input layer before Qt delivers it to an item. Menu stands for a
    // held Select first (a row's own menu); only what neither takes opens the window panel.
    auto holdSelect = std::make_shared<std::function<bool()>>();
    auto router = std::make_unique<ActionRouter>(
        view, frame->navigator(), [frame, holdSelect](Action action, QQuickItem *screenView) {
            if (action == InputAction::Menu)
                return (*holdSelect)() || frame->openWindowPanel();
            return frame->handleUnhandledAction(action, screenView);
        });
    *holdSelect = [target = router.get()] { return target->deliver(InputAction::SelectHeld); };
    auto *inputLayer = new InputLayer(std::move(router), frame);
    view->installEventFilter(inputLayer);
    QObject::connect(inputLayer, &InputLayer::remoteButtonPressed, &WindowControl::instance(), &WindowControl::bringBack);
    // Remotes that are not keyboards feed the same layer.
    const auto attach = [inputLayer](RemoteButtonSource *source) {
        QObject::connect(source, &RemoteButtonSource::buttonPressed, inputLayer,
                         [inputLayer](const QByteArray &name) { inputLayer->buttonPress(name); });
        QObject::connect(source, &RemoteButtonSource::buttonReleased, inputLayer,
                         [inputLayer](const QByteArray &name) { inputLayer->buttonRelease(name); });
    };
    // The TV's remote over HDMI-CEC, once the store says whether it is on.
    auto *cecInput = new CecInput(frame);
    attach(cecInput);
    auto *cec = new CecRemote(cecInput, {}, frame);
    QObject::connect(frame, &MyApp::readyChanged, cec, [cec] { cec->start(Global::pref); }, Qt::SingleShotConnection);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, cec, &CecRemote::quit);
    attach(new LircInput(frame)); // IR receivers, through lircd
    attach(new GamepadInput(frame));
    // The views' module lives in the library's resources.
    view->engine()->addImportPath(QStringLiteral("qrc:/"));
    ImageProvider::install(view->engine());
    view->setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(frame)}});
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/Tandrel/main/MyAppView.qml")));
    // The empty frame reaches the screen first; the store and the home screen follow.
    QObject::connect(view, &QQuickWindow::frameSwapped, frame, &MyApp::start,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // The display stays awake while the program runs; not needed before the first frame.
    QTimer::singleShot(0, view, [] { WakeLock::enable(); });
}

} // namespace AppEntry
