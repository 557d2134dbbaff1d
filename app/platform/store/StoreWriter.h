#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

struct sqlite3;

// Commits preference changes on a thread of its own, one transaction per batch, in the order
// the batches were handed over, so a write of megabytes never holds up the UI. It owns the
// connection from its construction and closes it after writing everything handed over.
// Reads of values kept on disk only are answered on the same thread, after every batch
// handed over before them.
class StoreWriter
{
public:
    struct Removed
    {
    };
    // The value another key has on disk at this point of the batch.
    struct CopyOf
    {
        QString key;
    };
    using Value = std::variant<Removed, qint64, QString, QByteArray, CopyOf>;
    using Text = std::optional<QByteArray>; // UTF-8; nullopt when missing or not text
    struct Change
    {
        QString key;
        Value value;
    };
    using Batch = QList<Change>;

    explicit StoreWriter(sqlite3 *db);
    ~StoreWriter();
    StoreWriter(const StoreWriter &) = delete;
    StoreWriter &operator=(const StoreWriter &) = delete;

    void submit(Batch batch);  // returns at once
    // Waits for every batch so far and tries a failed one once more (the fast exit skips
    // the destructor's last try); false, with a warning, when changes are still unsaved.
    bool retryFailed();
    std::shared_future<Text> read(const QString &key); // returns at once

private:
    struct Read
    {
        QString key;
        std::promise<Text> result;
    };
    struct Retry
    {
        std::promise<bool> written;
    };
    using Job = std::variant<Batch, Read, Retry>;

    void run();
    bool commit(const Batch &batch);
    bool commitFailed(); // writer thread; warns when it fails again
    Text select(const QString &key);

    sqlite3 *m_db;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    Batch m_failed; // retried ahead of the next batch
    bool m_stopping = false;
    int m_logPages = 0; // in the write-ahead log after the last commit (writer thread)
    std::thread m_thread;
};
