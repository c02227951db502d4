#pragma once
// SQL run on a test's company database beside the runtime's own connection: a trigger that
// makes one write fail, to show that the writes before it are rolled back. The connection
// knows the collations of the company's keys, so that it may change their tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/runtime/data/internal/collations.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

inline void runSql(const TempDataFolder& folder, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(registerCollations(db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The first column of every row `sql` answers, a row a line, read beside the runtime's own
// connection; the driver's message when the query fails.
inline std::string sqlText(const TempDataFolder& folder, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string text;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open((folder.path() + "/company.db").c_str(), &db) != SQLITE_OK ||
        registerCollations(db) != SQLITE_OK || sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        text = sqlite3_errmsg(db);
    } else {
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(stmt, 0);
            text += value ? reinterpret_cast<const char*>(value) : "";
            text += '\n';
        }
        if (step != SQLITE_DONE) text = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

}  // namespace krv::test
