#pragma once
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <future>
#include <memory>
#include <optional>

struct sqlite3;

class StoreWriter;

// The key-value preference store: one SQLite row per key, every value cached in memory
// except text of a megabyte and more (stored channel lists), which lives on disk once it is
// written. Reads of cached values never touch the disk; writes are visible at once and are
// handed to the store's writer thread when the current event-loop turn is over (one
// transaction per turn, in order), so a crash moments after a screen wrote loses nothing
// and a write of megabytes never stalls the UI.
class PreferenceStore : public QObject
{
    Q_OBJECT
public:
    ~PreferenceStore() override;

    // Opens (creating if needed) the store at path. A file that is corrupt or not ours is
    // moved aside and a fresh store is opened in its place. Null only if even that fails.
    static std::shared_ptr<PreferenceStore> open(const QString &path);
    static QString defaultPath();

    std::optional<QString> getString(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    // A text value as UTF-8, shared with the cache rather than converted: values of
    // megabytes go in and out this way, their decoding left to worker threads.
    // getString and getUtf8 wait for the disk when the value lives there; code on the UI
    // thread takes a large value with fetchUtf8 and waits for it on a worker.
    std::optional<QByteArray> getUtf8(const QString &key) const;
    std::shared_future<std::optional<QByteArray>> fetchUtf8(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key) || m_onDisk.contains(key); }
    // Text that is not empty, without reading a value kept on disk (those are large).
    bool hasText(const QString &key) const;
    // Changes whenever the key is set, copied to or removed in this run: a cheap "is it
    // still the value I read?" for values too large to compare.
    quint64 versionOf(const QString &key) const { return m_versions.value(key); }

    void setString(const QString &key, const QString &value);
    void setUtf8(const QString &key, const QByteArray &utf8);
    void setInt(const QString &key, qint64 value);
    // to takes from's value (or is removed with it), without reading a large value back.
    void copy(const QString &from, const QString &to);
    void remove(const QString &key);

    // Writes pending changes now and waits until they are on disk; normally the end of the
    // event-loop turn hands them over without waiting. Changes whose commit failed earlier
    // (a busy database) are tried once more; false, with a warning in the log, when some
    // are still not on disk.
    bool flush();
    QString path() const { return m_path; }

private:
    explicit PreferenceStore(QString path, sqlite3 *db);
    bool load(int *error); // error: SQLite's code when the rows cannot be read
    void put(const QString &key, const QVariant &value);
    void schedule(const QString &key);
    void handOver();

    QString m_path;
    sqlite3 *m_db = nullptr;
    QHash<QString, QVariant> m_values; // QString, QByteArray (UTF-8 as loaded) or qint64
    QSet<QString> m_onDisk;            // text too large to keep, read back on request
    QHash<QString, QString> m_copies;  // not yet handed over: key -> key whose disk value it takes
    QSet<QString> m_dirty;
    QList<QString> m_dirtyOrder;       // a copy must reach the disk before its source changes
    QHash<QString, quint64> m_versions;
    quint64 m_lastVersion = 0;
    bool m_flushQueued = false;
    std::unique_ptr<StoreWriter> m_writer; // owns the connection once the rows are loaded
};
