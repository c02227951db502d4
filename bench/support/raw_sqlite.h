#pragma once
// Short forms for the hand-written SQLite reference code of the benchmarks.
//
//     sqlite3_stmt* statement = prepared(db, "SELECT ItemID FROM INMaster");
//     while (sqlite3_step(statement) == SQLITE_ROW) ids.push_back(columnText(statement, 0));
//     sqlite3_finalize(statement);
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace krv::bench {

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
