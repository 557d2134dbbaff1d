#include "platform/store/PreferenceStore.h"

#include "platform/store/StoreWriter.h"
#include "platform/store/SqliteStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStore, "tandrel.store")

namespace {

constexpr qsizetype kCompactChars = 64 * 1024;
// Text this large is not kept in memory once written: a 100,000-channel list is stored
// twice (its channels and its text), 35 MB that the program only reads when a list is
// opened or checked for updates.
constexpr qsizetype kOnDiskBytes = 1024 * 1024;

// 'TNDR': marks the file as ours so a foreign SQLite database is never mistaken for a store.
constexpr int kApplicationId = 0x544E4452;

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int queryInt(sqlite3 *db, const char *sql, bool *ok)
{
    SqliteStatement st(db, sql);
    *ok = st && sqlite3_step(st.stmt) == SQLITE_ROW;
    return *ok ? sqlite3_column_int(st.stmt, 0) : 0;
}

// Creates the file with mode 0600 before SQLite sees it; SQLite gives its WAL files the
// same mode as the database.
void ensurePrivateFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    ::chmod(native.constData(), 0600);
}

// Why a store did not open: only a file that is really not ours, or really corrupt, may be
// moved aside; a busy or locked one (another copy of the program, a backup tool) is left
// exactly as it is.
enum class Failure { None, Busy, NotOurs, Other };

Failure failureOf(int errorCode)
{
    switch (errorCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Failure::NotOurs;
    default: return Failure::Other;
    }
}

Failure failureOf(sqlite3 *db)
{
    return failureOf(sqlite3_errcode(db));
}

Failure fail(sqlite3 *db, QString *why, Failure failure)
{
    *why = QString::fromUtf8(db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_close(db);
    return failure;
}

// A store written by an earlier build or by hand with the same table but no application id.
bool hasPreferencesTable(sqlite3 *db)
{
    SqliteStatement st(db, "SELECT group_concat(name) FROM pragma_table_info('preferences')");
    if (!st || sqlite3_step(st.stmt) != SQLITE_ROW)
        return false;
    const char *columns = reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, 0));
    return columns && QByteArray(columns) == "key,text_value,int_value";
}

Failure openDatabase(const QString &path, sqlite3 **out, QString *why)
{
    ensurePrivateFile(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return fail(db, why, Failure::Other);
    sqlite3_busy_timeout(db, 2000);
    bool ok = false;
    const int appId = queryInt(db, "PRAGMA application_id", &ok);
    if (!ok)
        return fail(db, why, failureOf(db));
    if (appId != kApplicationId) {
        const int tables = queryInt(db, "SELECT count(*) FROM sqlite_master", &ok);
        if (!ok)
            return fail(db, why, failureOf(db));
        QByteArray init = QByteArray("PRAGMA application_id = ") + QByteArray::number(kApplicationId) + ';';
        if (appId == 0 && tables == 0)
            init += "CREATE TABLE preferences(key TEXT PRIMARY KEY, text_value TEXT, int_value INTEGER);";
        else if (appId != 0 || !hasPreferencesTable(db)) {
            *why = QStringLiteral("not a preference store");
            sqlite3_close(db);
            return Failure::NotOurs;
        }
        if (!exec(db, init.constData()))
            return fail(db, why, failureOf(db));
    }
    // WAL + NORMAL: a committed write survives the process being killed; only power loss
    // can cost the last transaction, which is acceptable for preferences.
    // No memory mapping: pages of a large list read once would stay in the program's memory.
    exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    *out = db;
    return Failure::None;
}

void moveAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const QString target = path + QStringLiteral(".broken-") + stamp;
    QFile::rename(path, target);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    qCWarning(lcStore) << "preference store was unreadable; moved aside to" << target;
}

} // namespace

PreferenceStore::PreferenceStore(QString path, sqlite3 *db)
    : m_path(std::move(path)), m_db(db)
{
}

PreferenceStore::~PreferenceStore()
{
    handOver();
    if (m_writer)
        m_writer.reset(); // writes what it was given, then closes the connection
    else
        sqlite3_close(m_db);
}

QString PreferenceStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tandrel/preferences.sqlite");
}

std::shared_ptr<PreferenceStore> PreferenceStore::open(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    bool movedAside = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QString why;
        sqlite3 *db = nullptr;
        Failure failure = openDatabase(path, &db, &why);
        if (failure == Failure::None) {
            std::shared_ptr<PreferenceStore> store(new PreferenceStore(path, db));
            int error = SQLITE_OK;
            if (store->load(&error)) {
                store->m_writer = std::make_unique<StoreWriter>(db);
                return store;
            }
            failure = failureOf(error);
            why = QStringLiteral("cannot read rows");
        }
        if (failure == Failure::Busy) {
            // Each attempt already waited for the lock; a few more tries, then give up
            // with the file untouched.
            qCWarning(lcStore) << "preference store is busy:" << why;
            continue;
        }
        qCWarning(lcStore) << "cannot open preference store:" << why;
        if (failure != Failure::NotOurs || movedAside)
            break;
        moveAside(path);
        movedAside = true;
    }
    qCCritical(lcStore) << "the preference store" << path
                        << "cannot be used (another copy of the program may hold it); settings will not be saved this run";
    return nullptr;
}

bool PreferenceStore::load(int *error)
{
    // Text is read through a blob handle, which knows a value's size before reading it:
    // opening never reads the megabytes that stay on disk.
    SqliteStatement st(m_db, "SELECT rowid, key, int_value, typeof(text_value) IN ('text', 'blob'), "
                             "CASE WHEN typeof(text_value) IN ('text', 'blob') THEN NULL ELSE text_value END "
                             "FROM preferences");
    if (!st) {
        *error = sqlite3_errcode(m_db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        const auto *k = reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, 1));
        const QString key = QString::fromUtf8(k, sqlite3_column_bytes(st.stmt, 1));
        if (sqlite3_column_type(st.stmt, 2) != SQLITE_NULL) {
            m_values.insert(key, QVariant::fromValue<qint64>(sqlite3_column_int64(st.stmt, 2)));
            continue;
        }
        if (!sqlite3_column_int(st.stmt, 3)) { // a number or nothing, written by hand
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, 4));
            m_values.insert(key, QByteArray(t, sqlite3_column_bytes(st.stmt, 4)));
            continue;
        }
        sqlite3_blob *blob = nullptr;
        if (sqlite3_blob_open(m_db, "main", "preferences", "text_value", sqlite3_column_int64(st.stmt, 0), 0, &blob) != SQLITE_OK) {
            *error = sqlite3_errcode(m_db);
            sqlite3_blob_close(blob);
            return false;
        }
        const int bytes = sqlite3_blob_bytes(blob);
        if (bytes >= kOnDiskBytes) {
            m_onDisk.insert(key);
        } else {
            // Kept as UTF-8 until first read: opening must not pay for decoding.
            QByteArray text(bytes, Qt::Uninitialized);
            if (sqlite3_blob_read(blob, text.data(), bytes, 0) != SQLITE_OK) {
                *error = sqlite3_errcode(m_db);
                sqlite3_blob_close(blob);
                return false;
            }
            m_values.insert(key, text);
        }
        sqlite3_blob_close(blob);
    }
    *error = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(m_db);
    return rc == SQLITE_DONE;
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    if (m_onDisk.contains(key)) {
        const auto utf8 = fetchUtf8(key).get();
        return utf8 ? std::optional<QString>(QString::fromUtf8(*utf8)) : std::nullopt;
    }
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    if (it->typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(it->toByteArray());
    if (it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<QByteArray> PreferenceStore::getUtf8(const QString &key) const
{
    if (m_onDisk.contains(key))
        return fetchUtf8(key).get();
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    if (it->typeId() == QMetaType::QByteArray)
        return it->toByteArray();
    if (it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString().toUtf8();
}

bool PreferenceStore::hasText(const QString &key) const
{
    if (m_onDisk.contains(key))
        return true;
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return false;
    if (it->typeId() == QMetaType::QByteArray)
        return !it->toByteArray().isEmpty();
    return it->typeId() == QMetaType::QString && !it->toString().isEmpty();
}

std::shared_future<std::optional<QByteArray>> PreferenceStore::fetchUtf8(const QString &key) const
{
    if (!m_onDisk.contains(key)) {
        std::promise<std::optional<QByteArray>> cached;
        cached.set_value(getUtf8(key));
        return cached.get_future().share();
    }
    // Anything not yet handed over must reach the writer before the read does.
    const_cast<PreferenceStore *>(this)->handOver();
    return m_writer->read(key);
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return it->toLongLong();
}

void PreferenceStore::setString(const QString &key, const QString &value)
{
    // Large values (stored channel lists run to tens of megabytes) are kept as UTF-8, half
    // the memory of the string they came as; the few reads of them decode on demand.
    if (value.size() > kCompactChars)
        put(key, value.toUtf8());
    else
        put(key, value);
}

void PreferenceStore::setUtf8(const QString &key, const QByteArray &utf8)
{
    put(key, utf8);
}

void PreferenceStore::setInt(const QString &key, qint64 value)
{
    put(key, QVariant::fromValue<qint64>(value));
}

void PreferenceStore::put(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    m_onDisk.remove(key);
    m_copies.remove(key);
    schedule(key);
}

void PreferenceStore::copy(const QString &from, const QString &to)
{
    if (from == to)
        return;
    if (const auto value = m_values.constFind(from); value != m_values.cend()) {
        put(to, *value);
    } else if (m_onDisk.contains(from)) {
        m_values.remove(to);
        m_onDisk.insert(to);
        m_copies.insert(to, m_copies.value(from, from));
        schedule(to);
    } else {
        remove(to);
    }
}

void PreferenceStore::remove(const QString &key)
{
    const bool present = m_values.remove(key) > 0 || m_onDisk.remove(key);
    m_copies.remove(key);
    if (present)
        schedule(key);
}

void PreferenceStore::schedule(const QString &key)
{
    m_versions.insert(key, ++m_lastVersion);
    if (!m_dirty.contains(key)) {
        m_dirty.insert(key);
        m_dirtyOrder.append(key);
    }
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    QMetaObject::invokeMethod(this, &PreferenceStore::handOver, Qt::QueuedConnection);
}

bool PreferenceStore::flush()
{
    handOver();
    return !m_writer || m_writer->retryFailed();
}

void PreferenceStore::handOver()
{
    m_flushQueued = false;
    if (m_dirty.isEmpty() || !m_writer)
        return;
    // In order of each key's first change this turn: a copy of a value on disk was made
    // before any later change of its source, so it is written first too.
    StoreWriter::Batch batch;
    batch.reserve(m_dirtyOrder.size());
    for (const QString &key : std::as_const(m_dirtyOrder)) {
        // Strings are shared, not copied: the writer encodes them on its own thread.
        const auto value = m_values.constFind(key);
        StoreWriter::Value stored = StoreWriter::Removed{};
        if (const auto source = m_copies.constFind(key); source != m_copies.cend()) {
            stored = StoreWriter::CopyOf{*source};
        } else if (value != m_values.cend()) {
            if (value->typeId() == QMetaType::LongLong) {
                stored = value->toLongLong();
            } else if (value->typeId() == QMetaType::QByteArray) {
                stored = value->toByteArray();
                // From here the writer's copy is the only one; reads go to the disk.
                if (value->toByteArray().size() >= kOnDiskBytes) {
                    m_values.remove(key);
                    m_onDisk.insert(key);
                }
            } else {
                stored = value->toString();
            }
        }
        batch.append({key, std::move(stored)});
    }
    m_dirty.clear();
    m_dirtyOrder.clear();
    m_copies.clear();
    m_writer->submit(std::move(batch));
}
