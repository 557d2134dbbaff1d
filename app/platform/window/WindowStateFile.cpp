/*
 * Loads and saves the main window's geometry and state as JSON, and fits a saved geometry to the
 * screens present. read() takes the file whole or falls back to the first start's state. It does
 * not compare the rectangle with the screens, so placeableGeometry() has to be applied before the
 * geometry is used.
 */
#include "platform/window/WindowStateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QScreen>
#include <QWindow>

Q_LOGGING_CATEGORY(lcWindow, "tandrel.window")

namespace {

constexpr QSize kDefaultSize(1280, 720);
constexpr QSize kMinimumSize(320, 180);
// Enough of the window on a screen to reach its title bar and drag it back.
constexpr QSize kMinimumVisible(120, 60);

bool readInt(const QJsonObject &o, const char *key, int *out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // toInt() gives 0 for a number that is fractional or too large for an int, so 10.5 is compared
    // with 0 and rejected. *out is then left untouched.
    if (!v.isDouble() || v.toDouble() != v.toInt())
        return false;
    *out = v.toInt();
    return true;
}

bool onSomeScreen(const QRect &rect)
{
    // The visible part must be large enough on a single screen: 100 pixels on each of two
    // neighbours is not enough for a width of 120.
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = rect.intersected(screen->availableGeometry());
        if (shown.width() >= kMinimumVisible.width() && shown.height() >= kMinimumVisible.height())
            return true;
    }
    return false;
}

// The null rectangle is below kMinimumSize, so placeableGeometry() turns it into the centred
// default.
constexpr WindowState kFirstStart{QRect(), false, true};

} // namespace

namespace WindowStateFile {

QString defaultPath()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base)) // relative values are invalid by the XDG rules
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/tandrel/window.json");
}

WindowState read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kFirstStart;
    // Broken JSON, or a file cut off at 4096 bytes, gives an empty object, which the checks below
    // reject for its missing keys.
    const QJsonObject o = QJsonDocument::fromJson(file.read(4096)).object();
    int x = 0, y = 0, width = 0, height = 0;
    const QJsonValue maximised = o.value(QLatin1String("maximised"));
    const QJsonValue fullScreen = o.value(QLatin1String("fullScreen"));
    // x and y may be negative, as a screen left of or above the primary one has such coordinates;
    // only the size must be positive.
    if (!readInt(o, "x", &x) || !readInt(o, "y", &y) || !readInt(o, "width", &width) || !readInt(o, "height", &height) ||
        width <= 0 || height <= 0 || !maximised.isBool() || !fullScreen.isBool()) {
        qCWarning(lcWindow) << "ignoring unreadable window state in" << path;
        return kFirstStart;
    }
    return {QRect(x, y, width, height), maximised.toBool(), fullScreen.toBool()};
}

bool write(const QString &path, const WindowState &state)
{
    const QRect g = state.normalGeometry;
    const QJsonObject o{{QStringLiteral("x"), g.x()},
                        {QStringLiteral("y"), g.y()},
                        {QStringLiteral("width"), g.width()},
                        {QStringLiteral("height"), g.height()},
                        {QStringLiteral("maximised"), state.maximised},
                        {QStringLiteral("fullScreen"), state.fullScreen}};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The old file is replaced only by commit(), so a write that fails or is interrupted leaves
    // the previous state readable.
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(o).toJson()) >= 0 && file.commit())
        return true;
    qCWarning(lcWindow) << "cannot save window state to" << path << file.errorString();
    return false;
}

QRect placeableGeometry(const QRect &saved, QWindow *window)
{
    if (saved.width() >= kMinimumSize.width() && saved.height() >= kMinimumSize.height() && onSomeScreen(saved))
        return saved;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), kDefaultSize);
    // On a screen with 1024x600 available, the default 1280x720 shrinks to 1024x600.
    QRect rect(QPoint(), kDefaultSize.boundedTo(available.size()));
    rect.moveCenter(available.center());
    return rect;
}

} // namespace WindowStateFile
