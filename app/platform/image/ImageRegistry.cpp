/*
 * Shares picture sets between threads through one mutex-guarded table keyed by random tokens.
 */
#include "platform/image/ImageRegistry.h"

#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

namespace {

QMutex mutex;
QHash<QString, std::shared_ptr<const ImageSet>> sets;

} // namespace

QString ImageRegistry::add(ImageSet set)
{
    auto shared = std::make_shared<const ImageSet>(std::move(set));
    QMutexLocker lock(&mutex);
    QString token;
    do {
        quint64 bits[2];
        QRandomGenerator::global()->fillRange(bits);
        // The numbers are not padded, so 1 and 23 join to the same "123" as 12 and 3; the loop
        // draws again if a token is taken.
        token = QString::number(bits[0], 16) + QString::number(bits[1], 16);
    } while (sets.contains(token));
    sets.insert(token, std::move(shared));
    return token;
}

void ImageRegistry::remove(const QString &token)
{
    QMutexLocker lock(&mutex);
    sets.remove(token);
}

std::shared_ptr<const ImageSet> ImageRegistry::find(const QString &token)
{
    QMutexLocker lock(&mutex);
    // Gives null for an unknown token. The returned pointer keeps the set alive even if it is
    // removed meanwhile.
    return sets.value(token);
}
