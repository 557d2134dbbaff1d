#pragma once
#include "TestHttpServer.h"
#include "platform/http/HttpOptions.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Small builders shared by the HTTP suites.
namespace HttpTestData {

QByteArray randomBytes(qsizetype size);
// Writes size random bytes to path and returns them; empty if the file could not be written.
QByteArray writeRandomFile(const QString &path, qsizetype size);
TestHttpServer::Answer answer(int status, const QByteArray &body = {}, HttpHeaders headers = {});

// A server on 127.0.0.1 and one random file of 300 KiB + 7 bytes it can serve.
struct ServedFile
{
    std::unique_ptr<TestHttpServer> server = std::make_unique<TestHttpServer>();
    QTemporaryDir dir;
    QString filePath = dir.filePath(QStringLiteral("served.bin"));
    QByteArray fileData = writeRandomFile(filePath, 300 * 1024 + 7);
    QString url(const QString &path) const { return server->url(path).toString(); }
};

} // namespace HttpTestData
