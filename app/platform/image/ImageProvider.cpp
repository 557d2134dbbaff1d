/*
 * Turns an image address back into a registered picture and starts its loading: the token finds
 * the set, the index picks the location, and the set's local flag chooses between decoding a file
 * and fetching.
 */
#include "platform/image/ImageProvider.h"

#include "platform/image/ImageDecoder.h"
#include "platform/image/ImageFetcher.h"
#include "platform/image/ImageRegistry.h"
#include "platform/image/ImageLoadResponse.h"

#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>

void ImageProvider::install(QQmlEngine *engine)
{
    const QString id = QString::fromLatin1(providerId);
    // The engine takes ownership of the provider, and the check makes repeated calls harmless.
    if (!engine->imageProvider(id))
        engine->addImageProvider(id, new ImageProvider);
}

QUrl ImageProvider::source(const QString &token, int index)
{
    return QUrl(QStringLiteral("image://%1/%2/%3").arg(QLatin1String(providerId), token).arg(index));
}

// Runs on the engine's image-loading thread: it only starts the work.
QQuickImageResponse *ImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    // "abc/2" gives token "abc" and index 2. Without a slash, or with nothing before it, the index
    // stays -1 and the request fails below.
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    bool numeric = false;
    const int index = slash > 0 ? id.mid(slash + 1).toInt(&numeric) : -1;
    const std::shared_ptr<const ImageSet> set = slash > 0 ? ImageRegistry::find(id.left(slash)) : nullptr;
    if (!set || !numeric || index < 0 || index >= set->locations.size())
        return ImageLoadResponse::failed(QStringLiteral("The picture is no longer available"));

    const QString location = set->locations.at(index);
    if (set->local) {
        const QUrl url(location);
        // A local location may be a file URL or a plain path.
        const QString path = url.isLocalFile() ? url.toLocalFile() : location;
        return new ImageLoadResponse(QtConcurrent::run(&ImageDecoder::fromFile, path, requestedSize));
    }
    return new ImageLoadResponse(ImageFetcher::fetch(QUrl(location), set->headers, requestedSize));
}
