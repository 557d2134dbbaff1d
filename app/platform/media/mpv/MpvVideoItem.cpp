#include "platform/media/mpv/MpvVideoItem.h"

#include "platform/media/mpv/MpvMediaEngine.h"
#include "platform/media/mpv/MpvVideoRenderer.h"

#include <QMutexLocker>

void MpvVideoItem::UpdateRelay::requestUpdate()
{
    QMutexLocker lock(&m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &QQuickItem::update, Qt::QueuedConnection);
}

void MpvVideoItem::UpdateRelay::clear()
{
    QMutexLocker lock(&m_mutex);
    m_item = nullptr;
}

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_relay(std::make_shared<UpdateRelay>(this))
{
}

MpvVideoItem::~MpvVideoItem()
{
    m_relay->clear();
    if (m_engine)
        m_engine->detachVideoSurface();
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvVideoRenderer(m_relay);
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
        reportVisibility();
        // The renderer picks up (or lets go of) the core at the next synchronisation.
        connect(m_engine, &MpvMediaEngine::coreChanged, this, &QQuickItem::update);
        connect(m_engine, &QObject::destroyed, this, &QQuickItem::update);
    }
    update();
    emit engineChanged();
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickFramebufferObject::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        reportVisibility();
}

void MpvVideoItem::reportVisibility()
{
    // Only a visible item in a window gets a render context.
    if (m_engine)
        m_engine->setVideoSurfaceVisible(isVisible() && window());
}
