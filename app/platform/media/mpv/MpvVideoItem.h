#pragma once
#include <QMutex>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MediaEngine;
class MpvCore;
class MpvVideoRenderer;
#include "platform/media/mpv/MpvMediaEngine.h"

// The video of an MpvMediaEngine in QML, on the OpenGL scene graph. mpv draws straight into
// the window's framebuffer before the scene (an underlay), once per frame: the item only
// holds the place, and everything drawn after it in the scene lies over the video. Items
// beneath it must therefore leave its area unpainted (see `drawsVideo`). The picture fills
// the item with its aspect ratio kept (black bars). The item must touch the window's left
// and bottom edges (a full-window player, or one under a title bar): mpv can only draw from
// the framebuffer's corner, and its own margins fail on flipped targets.
class MpvVideoItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaEngine *engine READ engine WRITE setEngine NOTIFY engineChanged)
    // True while the video is being drawn beneath the scene: backgrounds under the item hide.
    Q_PROPERTY(bool drawsVideo READ drawsVideo NOTIFY drawsVideoChanged)

public:
    // Lets the render thread reach the item without outliving it: the item clears it under
    // the lock before it goes away, and calls arrive queued on the UI thread.
    class Relay
    {
    public:
        explicit Relay(MpvVideoItem *item) : m_item(item) {}
        void requestUpdate();
        void surfaceReady(const MpvCore *core);
        void clear();

    private:
        QMutex m_mutex;
        MpvVideoItem *m_item;
    };

    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    MediaEngine *engine() const;
    void setEngine(MediaEngine *engine); // an MpvMediaEngine, or null
    bool drawsVideo() const { return m_drawsVideo; }

signals:
    void engineChanged();
    void drawsVideoChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void releaseResources() override;

private:
    void repaint(); // a new frame of the window, which synchronises this item
    void attachWindow(QQuickWindow *window);
    void synchronize();     // render thread, UI thread blocked
    void dropRenderer();    // render thread
    void reportVisibility();
    void announceSurface(const MpvCore *core);

    QPointer<MpvMediaEngine> m_engine;
    std::shared_ptr<Relay> m_relay;
    QPointer<QQuickWindow> m_window;
    MpvVideoRenderer *m_renderer = nullptr; // render thread's; created and freed there
    bool m_drawsVideo = false;
};
