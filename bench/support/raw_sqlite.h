#pragma once
// Short forms for the hand-written SQLite reference code of the benchmarks.
//
//     sqlite3* db = nullptr;
//     if (openCompany(folder + "/company.db", &db, SQLITE_OPEN_READONLY) != SQLITE_OK) return 2;
//     sqlite3_stmt* statement = prepared(db, "SELECT ItemID FROM INMaster");
//     while (sqlite3_step(statement) == SQLITE_ROW) ids.push_back(columnText(statement, 0));
//     sqlite3_finalize(statement);
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "platform/runtime/data/internal/collations.h"

namespace krv::bench {

// Opens a company database with the module's collations, so that the reference statements
// compare and order text keys as the company's indexes do ("ORDER BY ItemID COLLATE KRV1252")
// and may write rows of their tables; SQLite's result code.
inline int openCompany(const std::string& path, sqlite3** db, int flags) {
    const int rc = sqlite3_open_v2(path.c_str(), db, flags, nullptr);
    return rc == SQLITE_OK ? registerCollations(*db) : rc;
}

// Gives a reference connection the page cache, memory map and temporary storage that the
// runtime gives each of its connections, so that both sides read the database alike.
inline void useRuntimeSettings(sqlite3* db) {
    sqlite3_exec(db, "PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824; PRAGMA temp_store=MEMORY;", nullptr,
                 nullptr, nullptr);
}

// The statement `sql` prepared on `db` (std::runtime_error with SQLite's message when it fails).
inline sqlite3_stmt* prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return statement;
}

// A column of the current row as text, blank for NULL.
inline std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? reinterpret_cast<const char*>(value) : "";
}

}  // namespace krv::bench
