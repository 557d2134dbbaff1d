#pragma once

class QQuickView;

// The application library's entry point, called by the host once its window exists.
namespace AppEntry {
// Sets the language, installs the frame in `view` and starts it.
void start(QQuickView *view);
} // namespace AppEntry
