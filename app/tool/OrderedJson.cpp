/*
 * Writes JSON text piece by piece so that members keep the order of the list they come in.
 */
#include "tool/OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace OrderedJson {

QByteArray value(const QJsonValue &v)
{
    // QJsonDocument only serialises containers: wrap in an array and strip the brackets.
    QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // Drops the first and last character: the number 5 is serialised as "[5]" and comes out as
    // "5".
    return text.mid(1, text.size() - 2);
}

QByteArray object(const Members &members)
{
    QByteArray out("{");
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i)
            out += ',';
        // The key goes through value() too, which quotes and escapes it.
        out += value(members[i].first);
        out += ':';
        out += value(members[i].second);
    }
    out += '}';
    return out;
}

QByteArray array(const QList<QByteArray> &elements)
{
    QByteArray out("[");
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i)
            out += ',';
        // Inserted without escaping or checking, so each element must be complete JSON.
        out += elements[i];
    }
    out += ']';
    return out;
}

} // namespace OrderedJson
