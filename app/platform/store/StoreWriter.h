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
    void waitUntilWritten();   // until every batch so far is committed or has failed once
    std::shared_future<Text> read(const QString &key); // returns at once

private:
    struct Read
    {
        QString key;
        std::promise<Text> result;
    };
    using Job = std::variant<Batch, Read>;

    void run();
    bool commit(const Batch &batch);
    Text select(const QString &key);

    sqlite3 *m_db;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    Batch m_failed; // retried ahead of the next batch
    quint64 m_submitted = 0;
    quint64 m_finished = 0;
    bool m_stopping = false;
    int m_logPages = 0; // in the write-ahead log after the last commit (writer thread)
    std::thread m_thread;
};
