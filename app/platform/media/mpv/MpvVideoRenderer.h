#pragma once
#include "platform/media/mpv/MpvVideoItem.h"

#include <QObject>
#include <QSize>

#include <memory>

class MpvCore;
class QQuickWindow;
struct mpv_render_context;

// Draws an mpv core's video into the window's framebuffer on the render thread, before the
// scene is recorded. It lives on the render thread: created, fed and freed there with the
// scene graph's OpenGL context current, and it frees the render context before its share of
// the core. It makes no client-API calls; the item hears that the surface is ready through
// the relay.
class MpvVideoRenderer : public QObject
{
public:
    MpvVideoRenderer(QQuickWindow *window, std::shared_ptr<MpvVideoItem::Relay> relay);
    ~MpvVideoRenderer() override;

    // During the synchronisation (UI thread blocked).
    void setCore(std::shared_ptr<MpvCore> core);
    const MpvCore *readyCore() const { return m_context ? m_core.get() : nullptr; }
    void setShown(bool shown) { m_shown = shown; }
    void setLoadState(quint64 serial, bool mediaLoaded, bool mediaStarted);
    // From the window's bottom-left corner to the item's top-right one, in pixels.
    void setTargetSize(QSize pixels) { m_targetSize = pixels; }

private:
    void paint(); // before the scene's render pass is recorded
    void createContext();
    bool takeQueuedFrame();
    void freeContext();
    static void onUpdate(void *relay);
    static void *procAddress(void *context, const char *name);

    QQuickWindow *m_window;
    std::shared_ptr<MpvVideoItem::Relay> m_relay;
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context *m_context = nullptr;
    bool m_contextFailed = false;
    bool m_shown = false;
    quint64 m_loadSerial = 0;
    bool m_pictureStale = false; // a new media is loading and mpv has no frame of it yet
    bool m_mediaLoaded = false;
    bool m_mediaStarted = false;
    QSize m_targetSize;
};
