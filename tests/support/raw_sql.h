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

}  // namespace krv::test
