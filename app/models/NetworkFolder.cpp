/*
 * Keeps folder records in Preferences as JSON, with one table of keys and members driving both
 * reading and writing. Reading is strict: a value of the wrong type fails its record, and a failed
 * record fails the list it is in. The list and the chosen folder both go through the protected
 * calls of Preferences, so they must be read back the same way.
 */
#include "models/NetworkFolder.h"

#include "models/JsonTextWriter.h"
#include "tool/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Field = std::optional<QString> NetworkFolder::*;
// The order here is the order in which the keys are written. An entry added here is read and
// written without further code.
const std::pair<const char *, Field> kFields[] = {
    {"name", &NetworkFolder::name},         {"networkAddress", &NetworkFolder::networkAddress},
    {"path", &NetworkFolder::path},         {"userName", &NetworkFolder::userName},
    {"password", &NetworkFolder::password}, {"auth", &NetworkFolder::auth},
    {"protocol", &NetworkFolder::protocol}, {"userID", &NetworkFolder::userID},
    {"token", &NetworkFolder::token},       {"type", &NetworkFolder::type},
};

} // namespace

std::optional<NetworkFolder> NetworkFolder::fromJson(const QJsonObject &object)
{
    NetworkFolder folder;
    for (const auto &[key, field] : kFields) {
        const QJsonValue v = object.value(QLatin1String(key));
        // Missing and null both leave the field unset, while an empty string counts as set.
        // Writing keeps the difference, as null against "".
        if (v.isUndefined() || v.isNull())
            continue;
        if (!v.isString())
            return std::nullopt;
        folder.*field = v.toString();
    }
    const QJsonValue dialect = object.value(QLatin1String("dialect"));
    if (dialect.isString())
        folder.dialect = dialect.toString();
    else if (!dialect.isUndefined() && !dialect.isNull())
        return std::nullopt;
    return folder;
}

void NetworkFolder::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject();
    for (const auto &[key, field] : kFields) {
        writer.key(QLatin1StringView(key));
        const auto &v = this->*field;
        if (v)
            writer.string(*v);
        else
            writer.null();
    }
    // Stays outside the table because table fields are written as null when unset, and this key
    // must be left out instead.
    if (dialect) {
        writer.key(QLatin1StringView("dialect"));
        writer.string(*dialect);
    }
    writer.endObject();
}

QByteArray NetworkFolder::toJson() const
{
    JsonTextWriter writer;
    writeJson(writer);
    return writer.take().toUtf8();
}

std::optional<QList<NetworkFolder>> NetworkFolder::readList(const Preferences &prefs, const QString &keyName)
{
    // The raw text is checked first to tell "nothing stored" from "stored but unreadable": the
    // first gives an empty list, the second nullopt.
    const auto stored = prefs.getText(keyName);
    if (!stored || stored->isEmpty())
        return QList<NetworkFolder>{};
    const auto array = prefs.getProtectedArray(keyName);
    if (!array)
        return std::nullopt;
    QList<NetworkFolder> list;
    // One bad element gives up the whole list. Skipping it would return a shorter list, and
    // writing that back would lose the entry for good.
    for (const QJsonValue &element : *array) {
        if (!element.isObject())
            return std::nullopt;
        auto folder = fromJson(element.toObject());
        if (!folder)
            return std::nullopt;
        list.append(*folder);
    }
    return list;
}

void NetworkFolder::writeList(Preferences &prefs, const QString &keyName, const QList<NetworkFolder> &list)
{
    // An empty list is stored as no key at all, which readList turns back into an empty list.
    if (list.isEmpty()) {
        prefs.remove(keyName);
        return;
    }
    JsonTextWriter writer;
    writer.beginArray();
    for (const auto &folder : list)
        folder.writeJson(writer);
    writer.endArray();
    prefs.setProtected(keyName, writer.take());
}

std::optional<NetworkFolder> NetworkFolder::readChosen(const Preferences &prefs, const QString &keyName)
{
    const auto object = prefs.getProtectedObject(keyName);
    return object ? fromJson(*object) : std::nullopt;
}

void NetworkFolder::writeChosen(Preferences &prefs, const QString &keyName, const NetworkFolder &folder)
{
    prefs.setProtected(keyName, QString::fromUtf8(folder.toJson()));
}
