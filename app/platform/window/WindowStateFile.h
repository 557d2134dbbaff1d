#pragma once
#include <QRect>

class QWindow;

// Where and how the main window was when the user last left it.
struct WindowState
{
    QRect normalGeometry; // before maximise or full screen; null when never saved
    bool maximised = false;
    bool fullScreen = false;

    friend bool operator==(const WindowState &, const WindowState &) = default;
};

// The state lives in a small JSON file rather than the preference store: it is needed
// before the first frame, when the store is not open yet.
namespace WindowStateFile {
QString defaultPath(); // $XDG_STATE_HOME/tandrel/window.json, else ~/.local/state/...
// Missing or unreadable: the first start's state, full screen over the default size (a
// living-room screen is the program's place; leaving full screen gives a window).
WindowState read(const QString &path);
bool write(const QString &path, const WindowState &state);
// The saved geometry when it fits the screens there are now, else the default size centred.
QRect placeableGeometry(const QRect &saved, QWindow *window);
} // namespace WindowStateFile
