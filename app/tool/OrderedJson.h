#pragma once
#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// QJsonObject sorts its keys; stored records keep a fixed key order, so they are written
// through these helpers instead.
namespace OrderedJson {
using Members = QList<QPair<QString, QJsonValue>>;
QByteArray value(const QJsonValue &value); // compact JSON text of any value
QByteArray object(const Members &members);
QByteArray array(const QList<QByteArray> &elements); // elements already JSON text
} // namespace OrderedJson
