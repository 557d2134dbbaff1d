#include "platform/media/mpv/MpvVideoRenderer.h"

#include "platform/media/mpv/MpvCore.h"
#include "platform/media/mpv/MpvMediaEngine.h"

#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QtGui/qguiapplication_platform.h>

MpvVideoRenderer::MpvVideoRenderer(std::shared_ptr<MpvVideoItem::UpdateRelay> relay)
    : m_relay(std::move(relay))
{
}

MpvVideoRenderer::~MpvVideoRenderer()
{
    // Render thread: the context goes before our share of the core.
    freeContext();
}

void MpvVideoRenderer::synchronize(QQuickFramebufferObject *item)
{
    // The UI thread is blocked here, so the item and its engine can be read safely.
    auto *video = static_cast<MpvVideoItem *>(item);
    MpvMediaEngine *engine = video->mpvEngine();
    std::shared_ptr<MpvCore> core = engine ? engine->core() : nullptr;
    if (core != m_core) {
        freeContext();
        m_core = std::move(core);
        m_contextFailed = false;
    }
    m_engine = engine;
#if QT_CONFIG(xcb)
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        m_x11Display = x11->display();
#endif
    // A context made for an earlier hand-over (the engine was attached again) is announced
    // again; a new one announces itself.
    if (m_context && engine && !engine->videoSurfaceIsReady())
        QMetaObject::invokeMethod(engine, "videoSurfaceReady", Qt::QueuedConnection);
    else if (QOpenGLContext::currentContext())
        createContext();
}

QOpenGLFramebufferObject *MpvVideoRenderer::createFramebufferObject(const QSize &size)
{
    createContext(); // in case no context was current during synchronize()
    return QQuickFramebufferObject::Renderer::createFramebufferObject(size);
}

void MpvVideoRenderer::createContext()
{
    if (m_context || !m_core || m_contextFailed || !QOpenGLContext::currentContext())
        return;
    mpv_opengl_init_params glInit{&MpvVideoRenderer::procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        // Lets hardware decoding hand frames to OpenGL without copying (VA-API on X11).
        {m_x11Display ? MPV_RENDER_PARAM_X11_DISPLAY : MPV_RENDER_PARAM_INVALID, m_x11Display},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int rc = mpv_render_context_create(&m_context, m_core->handle(), params); rc < 0) {
        qCWarning(lcEngine) << "render context failed:" << mpv_error_string(rc);
        m_context = nullptr;
        m_contextFailed = true;
        return;
    }
    mpv_render_context_set_update_callback(m_context, &MpvVideoRenderer::onUpdate, m_relay.get());
    // Still inside the synchronisation: the engine exists; the call runs later on its thread.
    if (m_engine && !m_engine->videoSurfaceIsReady())
        QMetaObject::invokeMethod(m_engine, "videoSurfaceReady", Qt::QueuedConnection);
}

void MpvVideoRenderer::freeContext()
{
    if (m_context) {
        mpv_render_context_free(m_context);
        m_context = nullptr;
    }
    m_core.reset();
}

void MpvVideoRenderer::render()
{
    QOpenGLFramebufferObject *fbo = framebufferObject();
    if (!m_context) {
        auto *gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    mpv_opengl_fbo target{int(fbo->handle()), fbo->width(), fbo->height(), 0};
    int flipY = 0; // the scene graph samples the FBO in OpenGL's bottom-up orientation
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_context, params);
    // mpv leaves its own OpenGL state behind; the scene graph expects its own.
    QQuickOpenGLUtils::resetOpenGLState();
}

void MpvVideoRenderer::onUpdate(void *relay)
{
    // Any mpv thread: only ask the UI thread for a repaint.
    static_cast<MpvVideoItem::UpdateRelay *>(relay)->requestUpdate();
}

void *MpvVideoRenderer::procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}
