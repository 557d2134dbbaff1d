#include "platform/store/StoreWriter.h"
#include "platform/store/SqliteStatement.h"

#include <QLoggingCategory>

#include <sqlite3.h>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace {
// A log this long (about 1 MiB: writing or dropping a large list) is folded back into the
// store at once and truncated, instead of staying on disk as large as the list.
constexpr int kCheckpointPages = 256;

template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
} // namespace

StoreWriter::StoreWriter(sqlite3 *db) : m_db(db)
{
    // Replaces SQLite's own automatic checkpoint, which keeps the log file at its largest.
    sqlite3_wal_hook(m_db, [](void *self, sqlite3 *, const char *, int pages) {
        static_cast<StoreWriter *>(self)->m_logPages = pages;
        return SQLITE_OK;
    }, this);
    m_thread = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
    sqlite3_close(m_db);
}

void StoreWriter::submit(Batch batch)
{
    if (batch.isEmpty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(batch));
        ++m_submitted;
    }
    m_changed.notify_all();
}

void StoreWriter::waitUntilWritten()
{
    std::unique_lock lock(m_mutex);
    const quint64 target = m_submitted;
    m_changed.wait(lock, [&] { return m_finished >= target; });
}

void StoreWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            break; // stopping with nothing left
        Batch batch = std::move(m_failed);
        batch.append(std::move(m_queue.front()));
        m_queue.pop_front();
        lock.unlock();
        const bool ok = commit(batch);
        if (ok && m_logPages >= kCheckpointPages) {
            sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            m_logPages = 0;
        }
        lock.lock();
        if (!ok)
            m_failed = std::move(batch); // later changes to the same keys come after it
        ++m_finished;
        m_changed.notify_all();
    }
    if (!m_failed.isEmpty()) {
        lock.unlock();
        if (!commit(m_failed))
            qCWarning(lcStore) << "changes to" << m_failed.size() << "preferences could not be saved";
    }
}

bool StoreWriter::commit(const Batch &batch)
{
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        qCWarning(lcStore) << "cannot start a write:" << sqlite3_errmsg(m_db);
        return false;
    }
    SqliteStatement put(m_db, "INSERT OR REPLACE INTO preferences(key, text_value, int_value) VALUES(?, ?, ?)");
    SqliteStatement del(m_db, "DELETE FROM preferences WHERE key = ?");
    for (const Change &change : batch) {
        const QByteArray key = change.key.toUtf8();
        QByteArray text;
        sqlite3_stmt *st = std::holds_alternative<Removed>(change.value) ? del.stmt : put.stmt;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        std::visit(Overloaded{
                       [](Removed) {},
                       [&](qint64 number) {
                           sqlite3_bind_null(st, 2);
                           sqlite3_bind_int64(st, 3, number);
                       },
                       [&](const QString &string) { text = string.toUtf8(); },
                       [&](const QByteArray &utf8) { text = utf8; },
                   },
                   change.value);
        if (std::holds_alternative<QString>(change.value) || std::holds_alternative<QByteArray>(change.value)) {
            sqlite3_bind_text(st, 2, text.constData(), int(text.size()), SQLITE_STATIC);
            sqlite3_bind_null(st, 3);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            qCWarning(lcStore) << "write failed:" << sqlite3_errmsg(m_db);
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        qCWarning(lcStore) << "commit failed:" << sqlite3_errmsg(m_db);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}
