/*
 * Works off batches, reads and retries one at a time on a writer thread. submit, read and
 * retryFailed append a job under the mutex and wake run(), which drops the lock before it touches
 * SQLite, so callers wait for the queue and not for the disk. A batch whose commit fails stays in
 * m_failed: the next batch is appended behind it and both go into one transaction, while select
 * searches it before the database. m_failed and m_logPages need no lock, as the writer thread
 * alone uses them once it runs. Destruction drains the queue, tries m_failed a last time and then
 * closes the connection.
 */
#include "platform/store/StoreWriter.h"
#include "platform/store/SqliteStatement.h"

#include <QLoggingCategory>

#include <sqlite3.h>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace {
// A log this long (about 1 MiB: writing or dropping a large list) is folded back into the
// store at once and truncated, instead of staying on disk as large as the list.
constexpr int kCheckpointPages = 256;

// Joins several lambdas into one callable, so std::visit picks the one for the type held; a
// variant alternative that no lambda accepts fails to compile.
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
        // Runs inside the COMMIT on the writer thread, so run() can read the count right after
        // commit() returns.
        static_cast<StoreWriter *>(self)->m_logPages = pages;
        // Any other result would come back as the result of the COMMIT itself.
        return SQLITE_OK;
    }, this);
    m_thread = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter()
{
    {
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // The connection may be closed only after the join, since run() still writes what is queued
    // and what failed before.
    m_thread.join();
    sqlite3_close(m_db);
}

void StoreWriter::submit(Batch batch)
{
    // An empty batch queues nothing, so it does not trigger a retry of failed changes either.
    if (batch.isEmpty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(batch));
    }
    m_changed.notify_all();
}

std::shared_future<StoreWriter::Text> StoreWriter::read(const QString &key)
{
    std::promise<Text> result;
    std::shared_future<Text> answer = result.get_future().share();
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(Read{key, std::move(result)});
    }
    m_changed.notify_all();
    return answer;
}

bool StoreWriter::retryFailed()
{
    // Blocks the caller until the writer reaches this job, behind everything queued earlier.
    // Called on the writer thread it would wait for itself forever.
    std::promise<bool> written;
    std::future<bool> answer = written.get_future();
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(Retry{std::move(written)});
    }
    m_changed.notify_all();
    return answer.get();
}

bool StoreWriter::commitFailed()
{
    // With nothing left over, the answer is true without opening a transaction.
    if (m_failed.isEmpty())
        return true;
    if (commit(m_failed)) {
        m_failed.clear();
        return true;
    }
    qCWarning(lcStore) << "changes to" << m_failed.size() << "preferences could not be saved";
    return false;
}

void StoreWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // The wait ends with an empty queue only when stopping, so jobs still queued at that
        // moment are worked off first and pending reads get their answer.
        if (m_queue.empty())
            break; // stopping with nothing left
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        if (auto *read = std::get_if<Read>(&job)) {
            lock.unlock();
            read->result.set_value(select(read->key));
            lock.lock();
            continue;
        }
        if (auto *retry = std::get_if<Retry>(&job)) {
            lock.unlock();
            retry->written.set_value(commitFailed());
            lock.lock();
            continue;
        }
        // Older failed changes go first so that the newest value wins: if x=1 failed and x=2
        // follows, the transaction writes 1, then 2, and 2 remains.
        Batch batch = std::move(m_failed);
        batch.append(std::move(std::get<Batch>(job)));
        lock.unlock();
        const bool ok = commit(batch);
        // The count is set to 0 by hand because the hook reports only on commits. If the
        // checkpoint could not finish, the next commit reports the log's real size and it is tried
        // again.
        if (ok && m_logPages >= kCheckpointPages) {
            sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            m_logPages = 0;
        }
        if (ok)
            batch.clear(); // the only copy of a large value: gone before anyone is told it is written
        lock.lock();
        if (!ok)
            m_failed = std::move(batch); // later changes to the same keys come after it
    }
    lock.unlock();
    commitFailed();
}

StoreWriter::Text StoreWriter::select(const QString &key)
{
    // A batch that failed to commit holds newer values than the disk; try it once more first.
    if (!m_failed.isEmpty() && commit(m_failed))
        m_failed.clear();
    // Searched from the newest change back, as a key can occur more than once: with x="a" before
    // x="b", the answer is "b".
    for (auto change = m_failed.crbegin(); change != m_failed.crend(); ++change) {
        if (change->key != key)
            continue;
        if (const auto *utf8 = std::get_if<QByteArray>(&change->value))
            return *utf8;
        if (const auto *string = std::get_if<QString>(&change->value))
            return string->toUtf8();
        // A pending removal or number hides any older text on disk, so the query below must not
        // run.
        if (std::holds_alternative<Removed>(change->value) || std::holds_alternative<qint64>(change->value))
            return std::nullopt;
        break; // a copy: the disk's answer below is the best there is
    }
    SqliteStatement st(m_db, "SELECT text_value FROM preferences WHERE key = ? AND int_value IS NULL");
    if (!st)
        return std::nullopt;
    const QByteArray k = key.toUtf8();
    sqlite3_bind_text(st.stmt, 1, k.constData(), int(k.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            qCWarning(lcStore) << "a stored value could not be read back:" << sqlite3_errmsg(m_db);
        return std::nullopt;
    }
    // An empty text gives an empty array inside the optional, which differs from the nullopt of a
    // missing row.
    const auto *text = static_cast<const char *>(sqlite3_column_blob(st.stmt, 0));
    return QByteArray(text, sqlite3_column_bytes(st.stmt, 0));
}

bool StoreWriter::commit(const Batch &batch)
{
    // IMMEDIATE takes the write lock at the start, so a lock held by another connection shows up
    // here, before any change of the batch has been made.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        qCWarning(lcStore) << "cannot start a write:" << sqlite3_errmsg(m_db);
        return false;
    }
    SqliteStatement put(m_db, "INSERT OR REPLACE INTO preferences(key, text_value, int_value) VALUES(?, ?, ?)");
    SqliteStatement del(m_db, "DELETE FROM preferences WHERE key = ?");
    // Reads the source row inside the transaction and so sees earlier changes of the same batch. A
    // source without a row selects nothing, and the target key stays as it was.
    SqliteStatement copy(m_db, "INSERT OR REPLACE INTO preferences(key, text_value, int_value) "
                               "SELECT ?, text_value, int_value FROM preferences WHERE key = ?");
    for (const Change &change : batch) {
        // SQLITE_STATIC makes SQLite keep the pointers without copying, so key, text and source
        // have to live until the step at the end of this pass.
        const QByteArray key = change.key.toUtf8();
        QByteArray text;
        QByteArray source;
        sqlite3_stmt *st = std::holds_alternative<Removed>(change.value) ? del.stmt
                           : std::holds_alternative<CopyOf>(change.value) ? copy.stmt
                                                                          : put.stmt;
        // The three statements are reused for the whole batch, and SQLite refuses new bindings on
        // a stepped statement until it is reset.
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
                       [&](const CopyOf &from) {
                           source = from.key.toUtf8();
                           sqlite3_bind_text(st, 2, source.constData(), int(source.size()), SQLITE_STATIC);
                       },
                   },
                   change.value);
        // One of the two value columns is always NULL: text leaves int_value NULL, a number leaves
        // text_value NULL. select tells text from numbers by this.
        if (std::holds_alternative<QString>(change.value) || std::holds_alternative<QByteArray>(change.value)) {
            sqlite3_bind_text(st, 2, text.constData(), int(text.size()), SQLITE_STATIC);
            sqlite3_bind_null(st, 3);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            qCWarning(lcStore) << "write failed:" << sqlite3_errmsg(m_db);
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Logged before the ROLLBACK, which would replace the connection's error message.
        qCWarning(lcStore) << "commit failed:" << sqlite3_errmsg(m_db);
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail
        // inside it.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}
