#pragma once
#include <QQuickAsyncImageProvider>
#include <QUrl>

class QQmlEngine;

// Serves image://tandrel/<token>/<index>: local files decoded on the thread pool, addresses
// fetched with their registered headers through the disk cache. Views see the loading state
// as their Image's status.
class ImageProvider : public QQuickAsyncImageProvider
{
public:
    static constexpr auto providerId = "tandrel";

    // Adds the provider to an engine that has none yet.
    static void install(QQmlEngine *engine);
    static QUrl source(const QString &token, int index);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};
