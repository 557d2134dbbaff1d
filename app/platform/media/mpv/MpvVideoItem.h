#pragma once
#include <QMutex>
#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MediaEngine;
#include "platform/media/mpv/MpvMediaEngine.h"

// The video of an MpvMediaEngine in QML, on the OpenGL scene graph. The picture fills the
// item with its aspect ratio kept (black bars). The render context lives on the render
// thread (see MpvVideoRenderer); this item only hands over the engine and repaints when
// mpv has a new frame.
class MpvVideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaEngine *engine READ engine WRITE setEngine NOTIFY engineChanged)

public:
    // Lets mpv's update callback (any thread) ask for a repaint without outliving the item:
    // the item clears it under the lock before it goes away.
    class UpdateRelay
    {
    public:
        explicit UpdateRelay(MpvVideoItem *item) : m_item(item) {}
        void requestUpdate();
        void clear();

    private:
        QMutex m_mutex;
        MpvVideoItem *m_item;
    };

    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    Renderer *createRenderer() const override;

    MediaEngine *engine() const;
    void setEngine(MediaEngine *engine); // an MpvMediaEngine, or null
    // For the renderer, during the scene-graph synchronisation only.
    MpvMediaEngine *mpvEngine() const { return m_engine; }

signals:
    void engineChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void reportVisibility();

    QPointer<MpvMediaEngine> m_engine;
    std::shared_ptr<UpdateRelay> m_relay;
};
