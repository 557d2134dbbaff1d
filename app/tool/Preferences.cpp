/*
 * Hashes preference names into keys and forwards each call to the shared PreferenceStore. Integers
 * and ordinary text pass as given; protected text goes through aesEncode on the way in and
 * aesDecode on the way out, and protected JSON is compact text on top of that. Without a store the
 * object still answers: reads give nullopt, empty text, false or 0, and writes are dropped.
 */
#include "tool/Preferences.h"

#include "platform/store/PreferenceStore.h"
#include "tool/Crypto.h"

#include <QJsonDocument>

Preferences::Preferences(std::shared_ptr<PreferenceStore> store)
    : m_store(std::move(store))
{
}

QString Preferences::keyOf(const QString &name)
{
    return md5Encode(name);
}

std::optional<qint64> Preferences::getInt(const QString &name) const
{
    return m_store ? m_store->getInt(keyOf(name)) : std::nullopt;
}

void Preferences::setInt(const QString &name, qint64 value)
{
    if (m_store)
        m_store->setInt(keyOf(name), value);
}

std::optional<QString> Preferences::getText(const QString &name) const
{
    return m_store ? m_store->getString(keyOf(name)) : std::nullopt;
}

void Preferences::setText(const QString &name, const QString &value)
{
    if (m_store)
        m_store->setString(keyOf(name), value);
}

QString Preferences::getProtected(const QString &name) const
{
    const auto stored = getText(name);
    // A missing or empty value skips the cipher. Failed decryption gives "" as well, so callers
    // cannot tell these cases apart.
    return stored && !stored->isEmpty() ? aesDecode(*stored) : QString();
}

void Preferences::setProtected(const QString &name, const QString &plain)
{
    setText(name, aesEncode(plain));
}

std::optional<QString> Preferences::getRaw(const QString &name) const
{
    return getText(name);
}

// Expects text that is already protected if the value will be read with getProtected, which runs
// aesDecode on whatever is stored.
void Preferences::setRaw(const QString &name, const QString &stored)
{
    setText(name, stored);
}

std::optional<QByteArray> Preferences::getRawUtf8(const QString &name) const
{
    return m_store ? m_store->getUtf8(keyOf(name)) : std::nullopt;
}

void Preferences::setRawUtf8(const QString &name, const QByteArray &stored)
{
    if (m_store)
        m_store->setUtf8(keyOf(name), stored);
}

std::shared_future<std::optional<QByteArray>> Preferences::fetchRawUtf8(const QString &name) const
{
    if (m_store)
        return m_store->fetchUtf8(keyOf(name));
    // The future is ready before it is returned, so a worker waiting on it gets nullopt at once
    // instead of blocking. Its shared state outlives the local promise.
    std::promise<std::optional<QByteArray>> none;
    none.set_value(std::nullopt);
    return none.get_future().share();
}

void Preferences::copyRaw(const QString &from, const QString &to)
{
    if (m_store)
        m_store->copy(keyOf(from), keyOf(to));
}

bool Preferences::has(const QString &name) const
{
    return m_store && m_store->contains(keyOf(name));
}

bool Preferences::hasText(const QString &name) const
{
    return m_store && m_store->hasText(keyOf(name));
}

quint64 Preferences::versionOf(const QString &name) const
{
    return m_store ? m_store->versionOf(keyOf(name)) : 0;
}

std::optional<QJsonArray> Preferences::getProtectedArray(const QString &name) const
{
    const QString plain = getProtected(name);
    if (plain.isEmpty())
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(plain.toUtf8());
    // Text that does not parse gives a null document, which is not an array, so malformed JSON
    // ends here too.
    if (!doc.isArray())
        return std::nullopt;
    return doc.array();
}

std::optional<QJsonObject> Preferences::getProtectedObject(const QString &name) const
{
    const QString plain = getProtected(name);
    if (plain.isEmpty())
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(plain.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

void Preferences::setProtectedList(const QString &name, const QJsonArray &list)
{
    // After the removal getProtectedArray gives nullopt rather than an empty array, so readers
    // must treat the two alike.
    if (list.isEmpty()) {
        remove(name);
        return;
    }
    setProtected(name, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

void Preferences::setProtectedObject(const QString &name, const QJsonObject &object)
{
    // Unlike an empty list, an empty object is not removed: its text "{}" is protected and stored.
    setProtected(name, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void Preferences::remove(const QString &name)
{
    if (m_store)
        m_store->remove(keyOf(name));
}

std::optional<QString> Preferences::getPlain(const QString &rawKey) const
{
    // The key reaches the store unhashed, so a value written with setPlain is not found by getText
    // under the same name.
    return m_store ? m_store->getString(rawKey) : std::nullopt;
}

void Preferences::setPlain(const QString &rawKey, const QString &value)
{
    if (m_store)
        m_store->setString(rawKey, value);
}
