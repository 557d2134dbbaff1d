/*
 * Lets the Qt Quick engine wait on a future: the watcher stores the result when the work ends,
 * then signals the engine, which collects the texture or the error.
 */
#include "platform/image/ImageLoadResponse.h"

#include <QtConcurrent/QtConcurrentRun>

ImageLoadResponse::ImageLoadResponse(QFuture<LoadedImage> work)
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        if (m_watcher.isCanceled())
            return; // the engine no longer waits for it
        // A future can finish without a result, and result() must not be called on such a one.
        m_loaded = m_watcher.future().resultCount() > 0 ? m_watcher.result() : LoadedImage{};
        if (m_loaded.image.isNull() && m_loaded.error.isEmpty())
            m_loaded.error = QStringLiteral("no picture");
        Q_EMIT finished();
    });
    m_watcher.setFuture(std::move(work));
}

ImageLoadResponse *ImageLoadResponse::failed(const QString &error)
{
    LoadedImage loaded;
    loaded.error = error;
    // The watcher reports even a ready future through the event loop, so finished comes after the
    // caller has received the response.
    return new ImageLoadResponse(QtFuture::makeReadyFuture(loaded));
}

QQuickTextureFactory *ImageLoadResponse::textureFactory() const
{
    return QQuickTextureFactory::textureFactoryForImage(m_loaded.image);
}

void ImageLoadResponse::cancel()
{
    m_watcher.cancel();
}
