#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Decodes request bodies the way a server would, so tests compare fields, not bytes.
namespace BodyDecoding {

using Fields = QList<QPair<QString, QString>>;

// application/x-www-form-urlencoded ('+' is a space, as servers read it)
Fields form(const QByteArray &body);
// multipart/form-data with the boundary from contentType; ok is false on malformed input
Fields multipart(const QByteArray &contentType, const QByteArray &body, bool *ok);

} // namespace BodyDecoding
