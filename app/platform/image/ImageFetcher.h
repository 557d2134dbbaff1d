#pragma once
#include "platform/http/HttpOptions.h"
#include "platform/image/LoadedImage.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSize>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// Fetches pictures by address on a thread of its own, through one disk cache in the
// program's cache folder, and decodes them on the thread pool; the UI thread neither
// downloads, reads the cache nor decodes. A picture seen within the last day is served
// from the cache without asking the server (unless the server gave a lifetime of its own).
class ImageFetcher : public QObject
{
    Q_OBJECT
public:
    // Cancelling the future aborts the download.
    static QFuture<LoadedImage> fetch(const QUrl &url, const HttpHeaders &headers, const QSize &fitInto);

private:
    using Promise = std::shared_ptr<QPromise<LoadedImage>>;

    ImageFetcher() = default;
    static ImageFetcher *instance();
    void start(const QUrl &url, const HttpHeaders &headers, const QSize &fitInto, const Promise &promise);
    void prepareManager();
    void keepFresh(const QUrl &url);

    QNetworkAccessManager *m_manager = nullptr;
    QString m_cacheFolder;
};
