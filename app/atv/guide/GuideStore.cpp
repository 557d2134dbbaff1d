/*
 * Keeps one programme guide in an SQLite file: programme rows by channel, and key/value rows
 * telling when and from what it was made and how the last refresh failed. A replacement is one
 * transaction: beginReplace empties both tables, add inserts rows, which beginPart with keepPart
 * or dropPart can bracket, and commitReplace writes the info rows and commits, while rollback
 * brings the former guide back. Lookups and add share statements cached per slot and reset after
 * each use. If the file could not be opened, m_db stays null and lookups give empty results.
 */
#include "atv/guide/GuideStore.h"

#include "platform/system/AppDirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <algorithm>

#include <sqlite3.h>

namespace {

// Indexes into m_statements, one per cached query; a new entry needs room in that array.
enum Slot { Current, Following, Range, Insert, InfoRead, AnyOfChannel };

// Runs at each writable open, hence IF NOT EXISTS. WAL lets other connections go on reading the
// old guide while a replacement is being written. The value column has no type because it holds
// both texts and integers. The index serves lookups by channel and start time, already in start
// order.
constexpr const char *kSchema = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                                "CREATE TABLE IF NOT EXISTS info(key TEXT PRIMARY KEY, value);"
                                "CREATE TABLE IF NOT EXISTS programmes(channel TEXT NOT NULL, start INTEGER NOT NULL,"
                                " stop INTEGER NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL);"
                                "CREATE INDEX IF NOT EXISTS programmes_by_channel ON programmes(channel, start);";

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    // The length is in bytes, so "abc" passes 6. SQLITE_TRANSIENT makes SQLite take its own copy,
    // as the string may be gone before the statement is stepped.
    sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    // The text is fetched before its byte count, since this call may convert the value to UTF-16
    // and the count must be of the converted form. SQL NULL gives a null QString.
    const auto *data = static_cast<const char16_t *>(sqlite3_column_text16(stmt, column));
    return data ? QString::fromUtf16(data, sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(char16_t))) : QString();
}

// The column order must match the SELECT lists of the queries that use it: start, stop, title,
// description.
GuideProgramme programmeAt(sqlite3_stmt *stmt)
{
    return {sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1), columnText(stmt, 2), columnText(stmt, 3)};
}

// Resets a cached statement when the reading scope ends, so it holds no read lock.
struct ResetOnExit
{
    sqlite3_stmt *stmt;
    ~ResetOnExit()
    {
        // Null is allowed, so a caller can set up the guard before checking whether its statement
        // was prepared.
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

} // namespace

GuideStore::GuideStore(const QString &path, Access access)
{
    if (access == Access::ReadOnly) {
        // No schema is run here, as this connection may not write. A failed open can still leave a
        // handle, which has to be closed.
        if (!QFileInfo::exists(path)
            || sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
        return;
    }
    // SQLite creates a missing file but not its folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The timeout makes a statement wait up to 5 seconds for another connection's lock instead of
    // failing at once.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK
        || sqlite3_busy_timeout(m_db, 5000) != SQLITE_OK || sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr; // unreadable or damaged: no guide is shown, the next refresh tries again
    }
}

GuideStore::~GuideStore()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has some. Slots
    // never used are null, which finalize ignores.
    for (sqlite3_stmt *stmt : m_statements)
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

QString GuideStore::defaultPath()
{
    return AppDirectories::cache() + QStringLiteral("/guide.sqlite");
}

// Prepares on first use and afterwards returns the cached statement without looking at sql, so a
// slot must always be used with the same text. A failed prepare leaves the slot null and is tried
// again at the next call.
sqlite3_stmt *GuideStore::prepared(int slot, const char *sql) const
{
    if (!m_db)
        return nullptr;
    if (!m_statements[slot])
        sqlite3_prepare_v2(m_db, sql, -1, &m_statements[slot], nullptr);
    return m_statements[slot];
}

GuideInfo GuideStore::info() const
{
    GuideInfo info;
    sqlite3_stmt *stmt = prepared(InfoRead, "SELECT key, value FROM info");
    const ResetOnExit reset{stmt};
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const QString key = columnText(stmt, 0);
        // Keys missing from the table leave their field at its default, and unknown keys are
        // skipped.
        if (key == u"fetchedAt")
            info.fetchedAtMs = sqlite3_column_int64(stmt, 1);
        else if (key == u"fingerprint")
            info.fingerprint = columnText(stmt, 1);
        else if (key == u"guideUrl")
            info.guideUrl = columnText(stmt, 1);
        else if (key == u"matched")
            info.matchedChannels = sqlite3_column_int(stmt, 1);
        else if (key == u"channels")
            info.listChannels = sqlite3_column_int(stmt, 1);
        else if (key == u"addresses")
            info.addresses = sqlite3_column_int(stmt, 1);
        else if (key == u"unreadAddresses")
            info.unreadAddresses = sqlite3_column_int(stmt, 1);
        else if (key == u"failure")
            info.failure = GuideInfo::Failure(std::clamp(sqlite3_column_int(stmt, 1), 0, int(GuideInfo::NotStored)));
        else if (key == u"failedAt")
            info.failedAtMs = sqlite3_column_int64(stmt, 1);
        else if (key == u"failedFor")
            info.failedFor = columnText(stmt, 1);
    }
    return info;
}

NowNext GuideStore::nowNext(const QString &channel, qint64 atMs) const
{
    NowNext result;
    fillTimes(channel, result, atMs);
    return result;
}

void GuideStore::fillTimes(const QString &channel, NowNext &result, qint64 atMs) const
{
    // A programme starting exactly at atMs counts as current, not as following: this query takes
    // start > atMs, the other start <= atMs.
    sqlite3_stmt *following = prepared(Following, "SELECT start, stop, title, description FROM programmes"
                                                   " WHERE channel = ?1 AND start > ?2 ORDER BY start LIMIT 1");
    if (following) {
        const ResetOnExit reset{following};
        bindText(following, 1, channel);
        sqlite3_bind_int64(following, 2, atMs);
        if (sqlite3_step(following) == SQLITE_ROW)
            result.next = programmeAt(following);
    }
    sqlite3_stmt *current = prepared(Current, "SELECT start, stop, title, description FROM programmes"
                                              " WHERE channel = ?1 AND start <= ?2 ORDER BY start DESC LIMIT 1");
    if (current) {
        const ResetOnExit reset{current};
        bindText(current, 1, channel);
        sqlite3_bind_int64(current, 2, atMs);
        if (sqlite3_step(current) == SQLITE_ROW)
            result.now = programmeAt(current);
    }
    // A programme without an end runs until the next one begins.
    if (result.now.stopMs == 0 && result.next.startMs > 0 && !result.now.title.isNull())
        result.now.stopMs = result.next.startMs;
    if (result.next.stopMs == 0 && result.next.startMs > 0)
        result.next.stopMs = result.next.startMs;
    // The latest start may belong to a programme already over: at 1500, one from 1000 to 1400 is
    // dropped and nothing is on. The end is exclusive.
    if (result.now.stopMs <= atMs)
        result.now = {};
}

QList<GuideProgramme> GuideStore::programmes(const QString &channel, qint64 fromMs, qint64 toMs) const
{
    QList<GuideProgramme> list;
    // Takes what overlaps the window, both edges exclusive: for 1000 to 2000, a programme of 900
    // to 1100 is in, while one ending at 1000 or starting at 2000 is out. Those without an end
    // (stop 0) are in whenever they start before toMs, and keep their 0.
    sqlite3_stmt *stmt = prepared(Range, "SELECT start, stop, title, description FROM programmes"
                                         " WHERE channel = ?1 AND start < ?3 AND (stop > ?2 OR stop = 0) ORDER BY start");
    const ResetOnExit reset{stmt};
    if (!stmt)
        return list;
    bindText(stmt, 1, channel);
    sqlite3_bind_int64(stmt, 2, fromMs);
    sqlite3_bind_int64(stmt, 3, toMs);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        list.append(programmeAt(stmt));
    return list;
}

bool GuideStore::hasChannel(const QString &channel) const
{
    sqlite3_stmt *stmt = prepared(AnyOfChannel, "SELECT 1 FROM programmes WHERE channel = ?1 LIMIT 1");
    const ResetOnExit reset{stmt};
    if (!stmt)
        return false;
    bindText(stmt, 1, channel);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

bool GuideStore::beginReplace()
{
    m_writeFailed = false;
    // IMMEDIATE takes the write lock now rather than at the first write. The deletions stay within
    // the open transaction, so other connections see the old guide until the commit.
    return m_db && sqlite3_exec(m_db, "BEGIN IMMEDIATE; DELETE FROM programmes; DELETE FROM info;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void GuideStore::add(const QString &channel, const GuideProgramme &programme)
{
    sqlite3_stmt *stmt = prepared(Insert, "INSERT INTO programmes(channel, start, stop, title, description) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!stmt) {
        // Failures are only remembered here; commitReplace checks the flag and refuses to commit
        // an incomplete guide.
        m_writeFailed = true;
        return;
    }
    const ResetOnExit reset{stmt};
    bindText(stmt, 1, channel);
    sqlite3_bind_int64(stmt, 2, programme.startMs);
    sqlite3_bind_int64(stmt, 3, programme.stopMs);
    // The columns are NOT NULL, so a null string is replaced before it is bound.
    bindText(stmt, 4, programme.title.isNull() ? QStringLiteral("") : programme.title);
    bindText(stmt, 5, programme.description.isNull() ? QStringLiteral("") : programme.description);
    if (sqlite3_step(stmt) != SQLITE_DONE)
        m_writeFailed = true;
}

bool GuideStore::commitReplace(const GuideInfo &info)
{
    sqlite3_stmt *stmt = nullptr;
    // A plain INSERT is enough, because beginReplace has emptied the table. That also removed any
    // failure rows, and none are written here, so a successful replacement ends the failure state.
    if (sqlite3_prepare_v2(m_db, "INSERT INTO info(key, value) VALUES (?1, ?2)", -1, &stmt, nullptr) != SQLITE_OK) {
        rollback();
        return false;
    }
    const auto put = [this, stmt](const char *key, const QVariant &value) {
        // The keys are literals that outlive the statement, so SQLite need not copy them.
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (value.typeId() == QMetaType::QString)
            bindText(stmt, 2, value.toString());
        else
            sqlite3_bind_int64(stmt, 2, value.toLongLong());
        if (sqlite3_step(stmt) != SQLITE_DONE)
            m_writeFailed = true;
        sqlite3_reset(stmt);
    };
    put("fetchedAt", info.fetchedAtMs);
    put("fingerprint", info.fingerprint);
    put("guideUrl", info.guideUrl);
    put("matched", info.matchedChannels);
    put("channels", info.listChannels);
    put("addresses", info.addresses);
    put("unreadAddresses", info.unreadAddresses);
    sqlite3_finalize(stmt);
    // The flag covers the programme rows from add as well as the info rows just written.
    if (m_writeFailed || sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        rollback();
        return false;
    }
    return true;
}

bool GuideStore::beginPart()
{
    // A savepoint nests inside the replacement's transaction, so one part can be undone without
    // losing the parts before it.
    return m_db && sqlite3_exec(m_db, "SAVEPOINT guide_part", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void GuideStore::keepPart()
{
    if (m_db)
        sqlite3_exec(m_db, "RELEASE guide_part", nullptr, nullptr, nullptr);
}

void GuideStore::dropPart()
{
    if (m_db)
        sqlite3_exec(m_db, "ROLLBACK TO guide_part; RELEASE guide_part", nullptr, nullptr, nullptr);
}

// Opens a transaction of its own, so a replacement must be committed or rolled back first. Only
// the three failure rows are replaced; the programmes and the other info rows stay, which is how a
// kept guide is still recognised.
bool GuideStore::noteFailure(GuideInfo::Failure failure, qint64 atMs, const QString &fingerprint)
{
    sqlite3_stmt *stmt = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO info(key, value) VALUES (?1, ?2)", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const auto put = [&](const char *key, const auto &bind) {
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        bind();
        // After the first failure, a failed BEGIN included, no further row is written.
        ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
    };
    put("failure", [&] { sqlite3_bind_int(stmt, 2, int(failure)); });
    put("failedAt", [&] { sqlite3_bind_int64(stmt, 2, atMs); });
    put("failedFor", [&] { bindText(stmt, 2, fingerprint); });
    sqlite3_finalize(stmt);
    if (!ok || sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        rollback();
        return false;
    }
    return true;
}

void GuideStore::rollback()
{
    if (m_db)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool GuideStore::clear()
{
    return m_db && sqlite3_exec(m_db, "BEGIN IMMEDIATE; DELETE FROM programmes; DELETE FROM info; COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
}
