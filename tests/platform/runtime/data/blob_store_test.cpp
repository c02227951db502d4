/*
 * Tests BlobStore, which keeps one byte string per record id in a named table of the company
 * database. put writes or replaces, and get reads back into an output string. Both return a
 * runtime error code and set the thread's error record when they fail. The table must stay plainly
 * readable through SQLite, and table names are checked when the store is built.
 */
#include "platform/runtime/data/blob_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

TEST(BlobStore, KeepsReplacesAndReadsBackEveryByte) {
    TempDataFolder folder;
    BlobStore store("Pictures");
    // Holds a zero byte and high bytes, and its length is given so the string is not cut at the
    // zero.
    const std::string first("\x89PNG\0\xff\x00tail", 10);

    ASSERT_EQ(store.put(7, first), 0) << threadError().text;
    std::string kept;
    ASSERT_EQ(store.get(7, kept), 0);
    EXPECT_EQ(kept, first);

    ASSERT_EQ(store.put(7, "second"), 0);
    // An empty blob is stored and read back as empty, unlike a missing one, which get reports as
    // not found.
    ASSERT_EQ(store.put(8, ""), 0);
    ASSERT_EQ(store.get(7, kept), 0);
    EXPECT_EQ(kept, "second");
    ASSERT_EQ(store.get(8, kept), 0);
    EXPECT_EQ(kept, "");

    // Another program sees the same table plainly.
    closeSessionConnections();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Bytes FROM Pictures WHERE RecordID = 7", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(std::string(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(read, 0))),
              "second");
    sqlite3_finalize(read);
    sqlite3_close(db);
}

TEST(BlobStore, AMissingBlobOrCompanyIsReportedAndTheOutputKept) {
    std::string kept = "untouched";
    {
        TempDataFolder folder;
        EXPECT_EQ(BlobStore("Pictures").get(3, kept), errors::recordNotFound);
        EXPECT_EQ(threadError().fileName, "Pictures");
    }
    // With no data folder there is no company, so both calls fail with fileNotFound and leave kept
    // as it was.
    setDataFolder("");
    EXPECT_EQ(BlobStore("Pictures").put(3, "x"), errors::fileNotFound);
    EXPECT_EQ(BlobStore("Pictures").get(3, kept), errors::fileNotFound);
    EXPECT_EQ(kept, "untouched");
}

TEST(BlobStore, OnlyAPlainTableNameIsTaken) {
    // Empty names, a leading digit, spaces, punctuation and quotes are all refused when the store
    // is built; letters, digits and underscores are accepted.
    for (const char* name : {"", "1Pictures", "Pictures; DROP TABLE Parts", "a b", "\"Q\""}) {
        EXPECT_THROW(BlobStore{name}, std::invalid_argument) << name;
    }
    EXPECT_NO_THROW(BlobStore{"Image_Data2"});
}

}  // namespace
}  // namespace krv::test
