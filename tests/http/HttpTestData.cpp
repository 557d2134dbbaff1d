/*
 * Supplies the HTTP tests with random payloads, files filled with them and ready-made server
 * answers.
 */
#include "HttpTestData.h"

#include <QFile>
#include <QRandomGenerator>

namespace HttpTestData {

QByteArray randomBytes(qsizetype size)
{
    // The bytes can start uninitialised because the loop overwrites each one.
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(QRandomGenerator::global()->bounded(256));
    return data;
}

QByteArray writeRandomFile(const QString &path, qsizetype size)
{
    const QByteArray data = randomBytes(size);
    QFile file(path);
    // A short write counts as a failure too, so callers can test for an empty result.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return {};
    return data;
}

TestHttpServer::Answer answer(int status, const QByteArray &body, HttpHeaders headers)
{
    TestHttpServer::Answer a;
    a.status = status;
    a.body = body;
    a.headers = std::move(headers);
    return a;
}

} // namespace HttpTestData
