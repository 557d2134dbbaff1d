#pragma once
#include "platform/image/LoadedImage.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QQuickImageResponse>

// One picture the engine waits for. It lives on the engine's image-loading thread; the
// work runs elsewhere and its result comes back through the future.
class ImageLoadResponse : public QQuickImageResponse
{
    Q_OBJECT
public:
    explicit ImageLoadResponse(QFuture<LoadedImage> work);
    static ImageLoadResponse *failed(const QString &error);

    QQuickTextureFactory *textureFactory() const override;
    QString errorString() const override { return m_loaded.error; }
    void cancel() override;

private:
    QFutureWatcher<LoadedImage> m_watcher;
    LoadedImage m_loaded;
};
