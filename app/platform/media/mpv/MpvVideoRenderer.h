#pragma once
#include "platform/media/mpv/MpvVideoItem.h"

#include <QQuickFramebufferObject>

#include <memory>

class MpvCore;
class MpvMediaEngine;
struct mpv_render_context;

// Draws an mpv core's video into the item's framebuffer object on the render thread. The
// render context is created there (with the scene graph's OpenGL context current) and freed
// there too, before this renderer lets go of its share of the core. It makes no client-API
// calls: the engine learns that the surface is ready through a queued call.
class MpvVideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvVideoRenderer(std::shared_ptr<MpvVideoItem::UpdateRelay> relay);
    ~MpvVideoRenderer() override;

    void synchronize(QQuickFramebufferObject *item) override;
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void render() override;

private:
    void createContext();
    void freeContext();
    static void onUpdate(void *relay);
    static void *procAddress(void *context, const char *name);

    std::shared_ptr<MpvVideoItem::UpdateRelay> m_relay;
    std::shared_ptr<MpvCore> m_core;
    MpvMediaEngine *m_engine = nullptr; // touched only while the UI thread is blocked
    mpv_render_context *m_context = nullptr;
    bool m_contextFailed = false;
    void *m_x11Display = nullptr;
};
