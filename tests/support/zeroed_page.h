#pragma once
// One page of a table in a test's company database overwritten with zeros, as a damaged disk
// leaves it: the table's first page, which is the whole table while it holds a few rows. The
// session's connections are closed first and the database checkpointed, so that the next
// connection meets the damage as a host started on the company would.
//
//   zeroFirstPageOf(folder, "INItem");
//   ::UpdateINMaster();   // the In Stock tab cannot read INItem
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/data/data_session.h"
#include "tests/support/raw_sql.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

inline void zeroFirstPageOf(const TempDataFolder& folder, const std::string& table) {
    closeSessionConnections();
    runSql(folder, "PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string path = folder.path() + "/company.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                       "WHERE type = 'table' AND name = ?1",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << "no table " << table;
    const auto page = static_cast<std::int64_t>(sqlite3_column_int64(stmt, 0));
    const auto pageSize = static_cast<std::int64_t>(sqlite3_column_int64(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    ASSERT_GT(page, 1) << "the first page of the file holds the schema";

    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp((page - 1) * pageSize);
    const std::vector<char> zeros(static_cast<std::size_t>(pageSize), 0);
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    ASSERT_TRUE(file.good());
}

}  // namespace krv::test
