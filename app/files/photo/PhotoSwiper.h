#pragma once
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "platform/image/ImageRegistration.h"

#include <QList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Shows a folder's pictures one at a time on black and pages through them: Left or Up to
// the previous, Right or Down to the next, stopping at both ends. Keys act on release.
class PhotoSwiper : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The image sources of the pages, in order.
    Q_PROPERTY(QList<QUrl> pictures READ pictures CONSTANT)
    // Pages load from addresses (and show a spinner meanwhile) rather than from files.
    Q_PROPERTY(bool remote READ remote CONSTANT)
public:
    PhotoSwiper(const ScreenContext &context, const PhotoArgs &args, QObject *parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    int count() const { return int(m_images.sources().size()); }
    QList<QUrl> pictures() const { return m_images.sources(); }
    bool remote() const { return m_remote; }

    bool handleAction(Action action) override;
    bool actsOnRelease() const override { return true; }
    // A drag came to rest on this page: the keys go on from there.
    Q_INVOKABLE void pageSettled(int index);

Q_SIGNALS:
    void currentIndexChanged();

private:
    void _previous();
    void _next();
    void setCurrentIndex(int index);

    ImageRegistration m_images;
    bool m_remote = false;
    int m_currentIndex = 0;
};
