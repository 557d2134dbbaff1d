/*
 * Loads pictures in three stages on different threads. fetch() may run on the caller's thread: it
 * creates a promise and posts start() to the fetcher's thread, where the network manager, its disk
 * cache and the replies live. The bytes of a finished reply then go to the global thread pool for
 * decoding. The shared promise travels along, and the stage that ends the work finishes it, with a
 * picture, with an error text or, after a cancel, with no result.
 */
#include "platform/image/ImageFetcher.h"

#include "platform/http/AddressRedaction.h"
#include "platform/image/ImageDecoder.h"
#include "platform/system/AppDirectories.h"

#include <QAbstractNetworkCache>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QThread>
#include <QThreadPool>

Q_LOGGING_CATEGORY(lcImage, "tandrel.image")

namespace {

constexpr qint64 kCacheBytes = 512LL * 1024 * 1024;
constexpr qint64 kFreshSeconds = 24 * 3600;

// Guards the two pointers below, which change together: both are set in instance() and both
// cleared in stopFetcherThread().
QMutex instanceMutex;
QThread *fetcherThread = nullptr;
ImageFetcher *fetcherInstance = nullptr;

void stopFetcherThread()
{
    QMutexLocker lock(&instanceMutex);
    if (!fetcherThread)
        return;
    // The lock is held during the wait, so code on the fetcher's thread must not take this mutex,
    // which fetch() does; the wait would then never end. The thread object may be deleted only
    // after wait() returns.
    fetcherThread->quit();
    fetcherThread->wait();
    delete fetcherThread;
    fetcherThread = nullptr;
    fetcherInstance = nullptr; // deleted on its thread as the thread finished
}

QString failureText(const QNetworkReply *reply)
{
    // A server's refusal gives "HTTP 404", for example; without any answer the status is 0 and the
    // error's name is used, such as HostNotFoundError.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt's own error text repeats the address; the status or the error's name is enough.
    const QString reason = status != 0
        ? QStringLiteral("HTTP %1").arg(status)
        : QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
    return QStringLiteral("The picture cannot be loaded: %1").arg(reason);
}

} // namespace

ImageFetcher *ImageFetcher::instance()
{
    QMutexLocker lock(&instanceMutex);
    if (!fetcherInstance) {
        fetcherThread = new QThread;
        fetcherThread->setObjectName(QStringLiteral("tandrel-images"));
        fetcherInstance = new ImageFetcher;
        fetcherInstance->moveToThread(fetcherThread);
        // Qt still carries out deferred deletions while a thread finishes, so the fetcher and its
        // child manager are destroyed on the thread they belong to.
        connect(fetcherThread, &QThread::finished, fetcherInstance, &QObject::deleteLater);
        fetcherThread->start();
        // The thread must end before the application object it posts to is gone.
        qAddPostRoutine(stopFetcherThread);
    }
    return fetcherInstance;
}

QFuture<LoadedImage> ImageFetcher::fetch(const QUrl &url, const HttpHeaders &headers, const QSize &fitInto)
{
    auto promise = std::make_shared<QPromise<LoadedImage>>();
    QFuture<LoadedImage> future = promise->future();
    // Started before the future is handed out, so the caller sees it as running while the request
    // still waits in the queue.
    promise->start();
    ImageFetcher *fetcher = instance();
    QMetaObject::invokeMethod(fetcher, [fetcher, url, headers, fitInto, promise] {
        fetcher->start(url, headers, fitInto, promise);
    }, Qt::QueuedConnection);
    return future;
}

void ImageFetcher::prepareManager()
{
    // Created here rather than in the constructor, which runs on the caller's thread; start()
    // calls this on the fetcher's thread, where the manager has to live.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    // Follows the cache folder wherever the environment points it now.
    const QString folder = AppDirectories::cache();
    if (folder == m_cacheFolder)
        return;
    m_cacheFolder = folder;
    auto *cache = new QNetworkDiskCache;
    cache->setMaximumCacheSize(kCacheBytes);
    cache->setCacheDirectory(folder);
    m_manager->setCache(cache); // owns it, and deletes the one it held
}

void ImageFetcher::keepFresh(const QUrl &url)
{
    // An answer without a lifetime of its own would be asked for again at every showing;
    // a folder's pictures are taken as unchanged for a day.
    QAbstractNetworkCache *cache = m_manager->cache();
    QNetworkCacheMetaData meta = cache->metaData(url);
    // Not valid means the answer was not stored, so there is nothing to extend. An expiry date
    // that is already there comes first and is left alone.
    if (!meta.isValid() || meta.expirationDate().isValid())
        return;
    // 24 * 3600 is 86400 seconds: a picture loaded at 10:00 UTC counts as fresh until 10:00 UTC
    // the next day.
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(kFreshSeconds));
    cache->updateMetaData(meta);
}

void ImageFetcher::start(const QUrl &url, const HttpHeaders &headers, const QSize &fitInto, const Promise &promise)
{
    // The caller may have cancelled while the call was queued. The promise is finished even so, so
    // that whoever waits on the future is released.
    if (promise->isCanceled()) {
        promise->finish();
        return;
    }
    prepareManager();
    QNetworkRequest request(url);
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // Redirects would carry the headers along: a credential must not reach another server.
    if (!headers.isEmpty())
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = m_manager->get(request);

    // Brings a cancel from the caller's thread over to this one, where the reply may be aborted.
    // As a child of the reply it disappears with it.
    auto *cancelWatch = new QFutureWatcher<LoadedImage>(reply);
    connect(cancelWatch, &QFutureWatcherBase::canceled, reply, &QNetworkReply::abort);
    // Set only after the connection, so that a cancel that has already happened is still reported.
    cancelWatch->setFuture(promise->future());

    connect(reply, &QNetworkReply::finished, this, [this, reply, fitInto, promise, clock] {
        reply->deleteLater();
        const bool fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
        // Only an answer from the network starts the day; showing the cached copy does not prolong
        // it.
        if (!fromCache && reply->error() == QNetworkReply::NoError)
            keepFresh(reply->url());
        qCDebug(lcImage).noquote() << "GET" << AddressRedaction::redacted(reply->url().path())
                                   << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                                   << clock.elapsed() << "ms" << (fromCache ? "(cache)" : "");
        // Checked before the error, because an aborted reply also reports one, and a cancel is not
        // a failed picture.
        if (promise->isCanceled()) {
            promise->finish();
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            LoadedImage failed;
            failed.error = failureText(reply);
            promise->addResult(failed);
            promise->finish();
            return;
        }
        // The bytes are read here, on the reply's own thread, and only they go to the pool; the
        // reply is deleted without waiting for the decoder.
        QThreadPool::globalInstance()->start([bytes = reply->readAll(), fitInto, promise] {
            // A cancel that came while the task waited in the pool saves the decoding, but the
            // promise is finished either way.
            if (!promise->isCanceled())
                promise->addResult(ImageDecoder::fromBytes(bytes, fitInto));
            promise->finish();
        });
    });
}
