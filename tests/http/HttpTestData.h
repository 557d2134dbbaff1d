#pragma once
#include "TestHttpServer.h"
#include "platform/http/HttpOptions.h"

#include <QByteArray>
#include <QString>

// Small builders shared by the HTTP suites.
namespace HttpTestData {

QByteArray randomBytes(qsizetype size);
// Writes size random bytes to path and returns them; empty if the file could not be written.
QByteArray writeRandomFile(const QString &path, qsizetype size);
TestHttpServer::Answer answer(int status, const QByteArray &body = {}, HttpHeaders headers = {});

} // namespace HttpTestData
