#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <future>
#include <memory>
#include <optional>

class PreferenceStore;

// The preference store seen through key names: hashes names into stored keys and
// protects or unprotects values. Cheap to copy; all copies share one store.
class Preferences
{
public:
    Preferences() = default;
    explicit Preferences(std::shared_ptr<PreferenceStore> store);

    bool isOpen() const { return m_store != nullptr; }
    PreferenceStore *store() const { return m_store.get(); }
    static QString keyOf(const QString &name); // md5Encode(name)

    std::optional<qint64> getInt(const QString &name) const;
    qint64 getInt(const QString &name, qint64 fallback) const { return getInt(name).value_or(fallback); }
    void setInt(const QString &name, qint64 value);

    std::optional<QString> getText(const QString &name) const;
    void setText(const QString &name, const QString &value);

    // Protected text: missing or undecryptable reads as "".
    QString getProtected(const QString &name) const;
    void setProtected(const QString &name, const QString &plain);
    // The stored (still protected) text, for copying a value as stored.
    std::optional<QString> getRaw(const QString &name) const;
    void setRaw(const QString &name, const QString &stored);
    // The same as UTF-8 bytes shared with the store: no conversion of megabytes on the
    // caller's thread.
    std::optional<QByteArray> getRawUtf8(const QString &name) const;
    void setRawUtf8(const QString &name, const QByteArray &stored);
    // The same for a worker to wait on: a stored channel list may have to come from disk.
    std::shared_future<std::optional<QByteArray>> fetchRawUtf8(const QString &name) const;
    // to takes from's stored value as it is (or is removed with it).
    void copyRaw(const QString &from, const QString &to);
    bool has(const QString &name) const;
    bool hasText(const QString &name) const; // present and not empty
    // Changes whenever the value is set, copied to or removed in this run.
    quint64 versionOf(const QString &name) const;

    // Protected JSON: nullopt when nothing is stored, it does not decrypt, or the shape is wrong.
    std::optional<QJsonArray> getProtectedArray(const QString &name) const;
    std::optional<QJsonObject> getProtectedObject(const QString &name) const;
    // A list: an empty list removes the key instead of storing "[]".
    void setProtectedList(const QString &name, const QJsonArray &list);
    void setProtectedObject(const QString &name, const QJsonObject &object);

    void remove(const QString &name);

    // The device identifier and the user record are stored under keys of their own.
    std::optional<QString> getPlain(const QString &rawKey) const;
    void setPlain(const QString &rawKey, const QString &value);

private:
    std::shared_ptr<PreferenceStore> m_store;
};
