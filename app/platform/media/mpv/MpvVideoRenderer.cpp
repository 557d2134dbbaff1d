#include "platform/media/mpv/MpvVideoRenderer.h"

#include "platform/media/mpv/MpvCore.h"
#include "platform/media/mpv/MpvMediaEngine.h"

#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QtGui/qguiapplication_platform.h>

MpvVideoRenderer::MpvVideoRenderer(QQuickWindow *window, std::shared_ptr<MpvVideoItem::Relay> relay)
    : m_window(window), m_relay(std::move(relay))
{
    connect(window, &QQuickWindow::beforeRenderPassRecording, this, &MpvVideoRenderer::paint,
            Qt::DirectConnection);
}

MpvVideoRenderer::~MpvVideoRenderer()
{
    // Render thread: the context goes before our share of the core.
    freeContext();
}

void MpvVideoRenderer::setCore(std::shared_ptr<MpvCore> core)
{
    if (core == m_core)
        return;
    freeContext();
    m_core = std::move(core);
    m_contextFailed = false;
}

void MpvVideoRenderer::setLoadState(quint64 serial, bool mediaLoaded, bool mediaStarted)
{
    if (serial != m_loadSerial) {
        m_loadSerial = serial;
        m_pictureStale = true;
    }
    m_mediaLoaded = mediaLoaded;
    m_mediaStarted = mediaStarted;
}

void MpvVideoRenderer::createContext()
{
    if (m_context || !m_core || m_contextFailed)
        return;
    void *x11Display = nullptr;
#if QT_CONFIG(xcb)
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        x11Display = x11->display();
#endif
    mpv_opengl_init_params glInit{&MpvVideoRenderer::procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        // Lets hardware decoding hand frames to OpenGL without copying (VA-API on X11).
        {x11Display ? MPV_RENDER_PARAM_X11_DISPLAY : MPV_RENDER_PARAM_INVALID, x11Display},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int rc = mpv_render_context_create(&m_context, m_core->handle(), params); rc < 0) {
        qCWarning(lcEngine) << "render context failed:" << mpv_error_string(rc);
        m_context = nullptr;
        m_contextFailed = true;
        return;
    }
    mpv_render_context_set_update_callback(m_context, &MpvVideoRenderer::onUpdate, m_relay.get());
    m_relay->surfaceReady(m_core.get());
}

bool MpvVideoRenderer::takeQueuedFrame()
{
    // A frame mpv queued for us holds its video thread for up to 0.2 s unless it is taken:
    // taken without drawing it.
    mpv_render_frame_info next{};
    if (mpv_render_context_get_info(m_context, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next}) < 0
        || !(next.flags & MPV_RENDER_FRAME_INFO_PRESENT))
        return false;
    mpv_opengl_fbo fbo{0, 1, 1, 0};
    int skip = 1;
    // Nor must it hold this thread until that frame's display time: up to a frame's
    // duration, during which the UI thread waits at its next synchronisation.
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_context, params);
    return true;
}

void MpvVideoRenderer::freeContext()
{
    if (m_context) {
        // The release waits for mpv's video thread, which a queued frame holds.
        for (int i = 0; i < 50 && takeQueuedFrame(); ++i) {
        }
        mpv_render_context_free(m_context);
        m_context = nullptr;
    }
    m_core.reset();
}

void MpvVideoRenderer::paint()
{
    if (!m_shown || m_targetSize.isEmpty())
        return;
    // Runs the scene's recorded commands so far (the clear) and lets us use OpenGL directly.
    m_window->beginExternalCommands();
    auto *gl = QOpenGLContext::currentContext()->functions();
    GLint target = 0;
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // The scene's last frame leaves depth testing, blending and the like set; mpv expects
    // OpenGL's defaults and draws nothing visible otherwise.
    QQuickOpenGLUtils::resetOpenGLState();
    createContext();
    // While a new media loads, the old picture gives way to black until mpv hands over a
    // new frame once the new media is open, or the media has started (its first frame then
    // came flagged as a redraw and was taken unseen; drawing now shows it again). Redrawing
    // the old picture cost a third of a core while a spinner turned, and a whole frame's
    // drawing time (tens of milliseconds in software) just before the new picture.
    if (m_context) {
        mpv_render_context_update(m_context);
        mpv_render_frame_info next{};
        const bool newFrame = m_mediaLoaded
            && mpv_render_context_get_info(m_context, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next}) >= 0
            && (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);
        if (m_pictureStale && (m_mediaStarted || newFrame))
            m_pictureStale = false;
    }
    if (m_context && !m_pictureStale) {
        // mpv draws from the framebuffer's bottom-left corner, so a target of this size
        // puts the picture in an item touching the left and bottom edges.
        mpv_opengl_fbo fbo{int(target), m_targetSize.width(), m_targetSize.height(), 0};
        int flipY = 1; // the scene graph's targets are bottom-up on OpenGL
        // mpv would hold this thread until the frame's display time, and the UI thread waits
        // for this thread at its next synchronisation.
        int block = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(m_context, params);
    } else {
        // The old media's frame is not shown, but mpv must not wait for it to be.
        if (m_context)
            takeQueuedFrame();
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(0, 0, m_targetSize.width(), m_targetSize.height());
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glDisable(GL_SCISSOR_TEST);
    }
    // mpv binds its own framebuffers; the scene carries on into the window's.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    m_window->endExternalCommands();
}

void MpvVideoRenderer::onUpdate(void *relay)
{
    // Any mpv thread: only ask the UI thread for a repaint.
    static_cast<MpvVideoItem::Relay *>(relay)->requestUpdate();
}

void *MpvVideoRenderer::procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}
