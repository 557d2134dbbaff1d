/*
 * Prepares SQL on construction and finalises it on scope exit; a failed prepare leaves stmt null,
 * which operator bool reports and sqlite3_finalize ignores.
 */
#pragma once
#include <sqlite3.h>

// A prepared statement finalised with its scope.
struct SqliteStatement
{
    sqlite3_stmt *stmt = nullptr;
    SqliteStatement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~SqliteStatement() { sqlite3_finalize(stmt); }
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    explicit operator bool() const { return stmt != nullptr; }
};
