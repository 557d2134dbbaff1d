#include "platform/media/mpv/MpvVideoItem.h"

#include "platform/media/mpv/MpvCore.h"
#include "platform/media/mpv/MpvMediaEngine.h"
#include "platform/media/mpv/MpvVideoRenderer.h"

#include <QMutexLocker>
#include <QQuickWindow>
#include <QRunnable>

namespace {
// Frees a renderer on the render thread, where its OpenGL context is current.
class RendererCleanup : public QRunnable
{
public:
    explicit RendererCleanup(MpvVideoRenderer *renderer) : m_renderer(renderer) {}
    void run() override { delete m_renderer; }

private:
    MpvVideoRenderer *m_renderer;
};
} // namespace

void MpvVideoItem::Relay::requestUpdate()
{
    QMutexLocker lock(&m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &MpvVideoItem::repaint, Qt::QueuedConnection);
}

void MpvVideoItem::Relay::surfaceReady(const MpvCore *core)
{
    QMutexLocker lock(&m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, [item = m_item, core] { item->announceSurface(core); },
                                  Qt::QueuedConnection);
}

void MpvVideoItem::Relay::clear()
{
    QMutexLocker lock(&m_mutex);
    m_item = nullptr;
}

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickItem(parent), m_relay(std::make_shared<Relay>(this))
{
    // Made with a parent in a window, the scene change happened before this class existed.
    attachWindow(window());
}

MpvVideoItem::~MpvVideoItem()
{
    m_relay->clear();
    if (m_engine)
        m_engine->detachVideoSurface();
}

MediaEngine *MpvVideoItem::engine() const
{
    return m_engine;
}

void MpvVideoItem::setEngine(MediaEngine *engine)
{
    auto *mpvEngine = qobject_cast<MpvMediaEngine *>(engine);
    if (engine && !mpvEngine)
        qCWarning(lcEngine) << "MpvVideoItem shows only an MpvMediaEngine";
    if (mpvEngine == m_engine)
        return;
    if (m_engine) {
        disconnect(m_engine, nullptr, this, nullptr);
        m_engine->detachVideoSurface();
    }
    m_engine = mpvEngine;
    if (m_engine) {
        m_engine->attachVideoSurface();
        // The renderer picks up (or lets go of) the core at the next synchronisation.
        connect(m_engine, &MpvMediaEngine::coreChanged, this, &MpvVideoItem::repaint);
        // The first frame of a new media is drawn only once the renderer knows it is open or started.
        connect(m_engine, &MpvMediaEngine::loadStateChanged, this, &MpvVideoItem::repaint);
        connect(m_engine, &QObject::destroyed, this, [this] {
            reportVisibility();
            repaint();
        });
    }
    reportVisibility();
    repaint();
    emit engineChanged();
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        attachWindow(value.window);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) {
        reportVisibility();
        repaint();
    }
}

void MpvVideoItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    repaint(); // the next synchronisation hands the new area over
}

void MpvVideoItem::repaint()
{
    if (window())
        window()->update();
}

void MpvVideoItem::attachWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (!window)
        return;
    connect(window, &QQuickWindow::beforeSynchronizing, this, &MpvVideoItem::synchronize,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::sceneGraphInvalidated, this, &MpvVideoItem::dropRenderer,
            Qt::DirectConnection);
}

void MpvVideoItem::synchronize()
{
    // The UI thread is blocked here, so the item and its engine can be read safely.
    if (!m_window)
        return;
    if (!m_renderer)
        m_renderer = new MpvVideoRenderer(m_window, m_relay);
    std::shared_ptr<MpvCore> core = m_engine ? m_engine->core() : nullptr;
    m_renderer->setCore(core);
    m_renderer->setShown(m_drawsVideo);
    if (m_engine)
        m_renderer->setLoadState(m_engine->loadSerial(), m_engine->mediaLoaded(), m_engine->mediaStarted());
    const QRectF area = mapRectToScene(boundingRect());
    const qreal dpr = m_window->effectiveDevicePixelRatio();
    m_renderer->setTargetSize(QSize(qRound(area.right() * dpr), qRound((m_window->height() - area.top()) * dpr)));
    // A context made for an earlier hand-over (the engine was attached again) is announced
    // again; a new one announces itself.
    if (core && m_renderer->readyCore() == core.get() && !m_engine->videoSurfaceIsReady())
        m_relay->surfaceReady(core.get());
}

void MpvVideoItem::dropRenderer()
{
    delete m_renderer;
    m_renderer = nullptr;
}

void MpvVideoItem::releaseResources()
{
    if (m_renderer && window()) {
        window()->scheduleRenderJob(new RendererCleanup(m_renderer), QQuickWindow::BeforeSynchronizingStage);
        window()->update();
    }
    m_renderer = nullptr;
}

void MpvVideoItem::announceSurface(const MpvCore *core)
{
    if (m_engine && m_engine->core().get() == core)
        m_engine->videoSurfaceReady();
}

void MpvVideoItem::reportVisibility()
{
    // Only a visible item in a window gets a render context.
    const bool shown = m_engine && isVisible() && window();
    if (m_engine)
        m_engine->setVideoSurfaceVisible(shown);
    if (shown != m_drawsVideo) {
        m_drawsVideo = shown;
        emit drawsVideoChanged();
    }
}
