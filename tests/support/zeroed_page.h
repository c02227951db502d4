#pragma once
// One page of a table in a test's company database overwritten with zeros, as a damaged disk
// leaves it: the table's first page, which is the whole table while it holds a few rows, or a
// leaf in the middle of a larger one. The session's connections are closed first and the
// database checkpointed, so that the next connection meets the damage as a host started on the
// company would.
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

// The first page of `table` and the database's page size, once the session's connections are
// closed and the database checkpointed.
inline void firstPageOf(const TempDataFolder& folder, const std::string& table, std::int64_t& page,
                        std::int64_t& pageSize) {
    closeSessionConnections();
    runSql(folder, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                       "WHERE type = 'table' AND name = ?1",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << "no table " << table;
    page = static_cast<std::int64_t>(sqlite3_column_int64(stmt, 0));
    pageSize = static_cast<std::int64_t>(sqlite3_column_int64(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    ASSERT_GT(page, 1) << "the first page of the file holds the schema";
}

inline void zeroPage(const TempDataFolder& folder, std::int64_t page, std::int64_t pageSize) {
    std::fstream file(folder.path() + "/company.db", std::ios::binary | std::ios::in | std::ios::out);
    file.seekp((page - 1) * pageSize);
    const std::vector<char> zeros(static_cast<std::size_t>(pageSize), 0);
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    ASSERT_TRUE(file.good());
}

inline void zeroFirstPageOf(const TempDataFolder& folder, const std::string& table) {
    std::int64_t page = 0, pageSize = 0;
    ASSERT_NO_FATAL_FAILURE(firstPageOf(folder, table, page, pageSize));
    zeroPage(folder, page, pageSize);
}

// Zeroes the leaf page in the middle of `table`, a table of a few hundred rows whose first
// page points to its leaves; the row ids the leaf held lie from `first` to `last`.
inline void zeroMiddleLeafOf(const TempDataFolder& folder, const std::string& table, std::int64_t& first,
                             std::int64_t& last) {
    std::int64_t root = 0, pageSize = 0;
    ASSERT_NO_FATAL_FAILURE(firstPageOf(folder, table, root, pageSize));
    std::vector<unsigned char> page(static_cast<std::size_t>(pageSize));
    {
        std::ifstream file(folder.path() + "/company.db", std::ios::binary);
        file.seekg((root - 1) * pageSize);
        file.read(reinterpret_cast<char*>(page.data()), pageSize);
        ASSERT_TRUE(file.good());
    }
    ASSERT_EQ(page[0], 0x05) << "the table's first page is not one of pointers to its leaves";
    const auto word = [&](std::size_t at) { return static_cast<std::size_t>(page[at] << 8 | page[at + 1]); };
    // A cell: the child's page number, then the largest row id the child holds as a varint.
    const auto cell = [&](std::size_t n, std::int64_t& child, std::int64_t& key) {
        std::size_t at = word(12 + 2 * n);
        child = static_cast<std::int64_t>(page[at]) << 24 | page[at + 1] << 16 | page[at + 2] << 8 | page[at + 3];
        key = 0;
        for (at += 4; page[at] & 0x80; ++at) key = key << 7 | (page[at] & 0x7f);
        key = key << 7 | page[at];
    };
    const std::size_t cells = word(3);
    ASSERT_GE(cells, 3u) << "too few leaves";
    std::int64_t child = 0, before = 0;
    cell(cells / 2 - 1, child, before);
    cell(cells / 2, child, last);
    first = before + 1;
    zeroPage(folder, child, pageSize);
}

}  // namespace krv::test
