// A read that fails says so, naming the file and what the driver said, and is never taken for
// a row that is not there: not for a table changed under statements already prepared, and not
// for a walk that meets a damaged page of the database.
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/data/view.h"
#include "tests/platform/runtime/data/data_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t bigEndian(const Bytes& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The table leaf pages of the b-tree rooted at `page` (1-based), in key order.
void leavesOf(const Bytes& file, std::size_t pageSize, std::uint32_t page, std::vector<std::uint32_t>& leaves) {
    const std::size_t start = (page - 1) * pageSize;
    const std::size_t header = start + (page == 1 ? 100 : 0);
    if (file[header] == 0x0D) {
        leaves.push_back(page);
        return;
    }
    ASSERT_EQ(file[header], 0x05) << "a table's interior page";
    const std::uint32_t cells = bigEndian(file, header + 3, 2);
    for (std::size_t c = 0; c < cells; ++c) {
        const std::uint32_t cell = bigEndian(file, header + 12 + 2 * c, 2);
        leavesOf(file, pageSize, bigEndian(file, start + cell, 4), leaves);
    }
    leavesOf(file, pageSize, bigEndian(file, header + 8, 4), leaves);
}

// Damages a company meets, each to `table` with every connection closed.
void dropAColumn(const TempDataFolder& folder, const std::string& table) {
    runSql(folder, "ALTER TABLE " + table + " DROP COLUMN " + (table == "Parts" ? "Weight" : "Quantity"));
}
void narrowToAView(const TempDataFolder& folder, const std::string& table) {
    runSql(folder, "ALTER TABLE " + table + " RENAME TO Kept; CREATE VIEW " + table +
                       " AS SELECT rowid AS rowid, _Revision, RecordID, Code FROM Kept");
}
void viewWithoutRowIds(const TempDataFolder& folder, const std::string& table) {
    runSql(folder, "ALTER TABLE " + table + " RENAME TO Kept; CREATE VIEW " + table + " AS SELECT * FROM Kept");
}

class FailedRead : public ::testing::Test {
protected:
    void TearDown() override { closeSessionConnections(); }

    void addParts(int count) {
        ASSERT_EQ(beginTransaction(1, {&Parts}), 0);
        for (int i = 0; i < count; ++i) {
            Parts.clear();
            PRT.Code = "P" + std::to_string(100000 + i);
            PRT.Name = "Part number " + std::to_string(i);
            PRT.Price = Decimal(i);
            ASSERT_EQ(Parts.add(), 0) << threadError().text;
        }
        ASSERT_EQ(commitTransaction(), 0);
    }

    // Overwrites the cells of one leaf page of `table` in the middle of the table with `fill`,
    // as a damaged disk would, or the whole page (`headerToo`), with every connection closed;
    // they stay closed.
    void damageALeafPage(const TempDataFolder& folder, std::uint8_t fill, const std::string& table = "Parts",
                         bool headerToo = false) {
        closeSessionConnections();
        runSql(folder, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        const auto root = static_cast<std::uint32_t>(sqlite3_column_int(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);

        const std::string path = folder.path() + "/company.db";
        Bytes file;
        {
            std::ifstream in(path, std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t pageSize = bigEndian(file, 16, 2);
        std::vector<std::uint32_t> leaves;
        leavesOf(file, pageSize, root, leaves);
        ASSERT_GT(leaves.size(), 4u);
        const std::size_t damaged = leaves.size() / 2;
        rowsBeforeDamage = rowsAfterDamage = 0;
        for (std::size_t leaf = 0; leaf < leaves.size(); ++leaf) {
            const std::uint32_t cells = bigEndian(file, (leaves[leaf] - 1) * pageSize + 3, 2);
            if (leaf != damaged) (leaf < damaged ? rowsBeforeDamage : rowsAfterDamage) += cells;
        }
        const std::size_t start = (leaves[damaged] - 1) * pageSize;
        const std::size_t content = headerToo ? start : start + bigEndian(file, start + 5, 2);
        std::fill(file.begin() + static_cast<std::ptrdiff_t>(content),
                  file.begin() + static_cast<std::ptrdiff_t>(start + pageSize), fill);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }

    // The rows of the table in file order before and after the page damageALeafPage damaged.
    std::size_t rowsBeforeDamage = 0;
    std::size_t rowsAfterDamage = 0;
};

// A walk in file order and in the orders of keys, each forward and back.
struct Walk {
    const char* name;
    const KeyRef* key;  // none: file order
    bool forward;
};

TEST_F(FailedRead, AWalkThatMeetsADamagedPageFailsWithTheDriversReasonWhereItMeetsIt) {
    const Walk walks[] = {{"file order", nullptr, true},
                          {"file order back", nullptr, false},
                          {"record id", &PartRecord::KeyRecordID, true},
                          {"code", &PartRecord::KeyCode, true},
                          {"code back", &PartRecord::KeyCode, false},
                          {"name", &PartRecord::KeyName, true}};
    for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x41}}) {
        SCOPED_TRACE(static_cast<int>(fill));
        closeSessionConnections();
        const TempDataFolder folder;
        ASSERT_EQ(Parts.open(), 0) << threadError().text;
        addParts(3000);
        damageALeafPage(folder, fill);
        ASSERT_EQ(Parts.open(), 0) << threadError().text;
        for (const Walk& walk : walks) {
            SCOPED_TRACE(walk.name);
            ASSERT_EQ(walk.key ? Parts.setToStart(*walk.key) : Parts.set(), 0);
            std::size_t rows = 0;
            ReadStatus status;
            while (status.took(walk.forward ? Parts.next() : Parts.previous())) {
                ASSERT_NE(PRT.Code.clipped(), "") << "row " << rows << " read blank";
                ++rows;
            }
            EXPECT_TRUE(status.failed()) << rows << " rows and then the end, as if the table ended there";
            // A walk stops at the row that cannot be read, not at the page of rows read ahead.
            if (!walk.key) {
                EXPECT_EQ(rows, walk.forward ? rowsBeforeDamage : rowsAfterDamage);
            }
            EXPECT_EQ(status.failure().fileName, "Parts");
            EXPECT_NE(status.failure().driverMessage, "") << status.failure().text;
        }
    }
}

// The table replaced by a view that lacks some of its columns, or that has them all but no row
// ids, under statements prepared while it was whole.
struct Replacement {
    const char* view;
    const char* reason;  // what the driver says
};

TEST_F(FailedRead, ATableChangedUnderPreparedReadsGivesTheDriversReason) {
    for (const Replacement& replacement :
         {Replacement{"SELECT rowid AS rowid, _Revision, RecordID, Code FROM PartsKept", "no such column"},
          Replacement{"SELECT * FROM PartsKept", "no row id"}}) {
        SCOPED_TRACE(replacement.view);
        closeSessionConnections();
        const TempDataFolder folder;
        ASSERT_EQ(Parts.open(), 0) << threadError().text;
        addParts(3);
        PRT.Code = "P100001";
        ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
        ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
        ASSERT_EQ(Parts.next(), 0);
        runSql(folder, std::string("ALTER TABLE Parts RENAME TO PartsKept; CREATE VIEW Parts AS ") + replacement.view);
        ASSERT_EQ(PartsAlias.open(), 0);  // the reads so far end, as when a window closes a file
        ASSERT_EQ(PartsAlias.close(), 0);

        PRT.Code = "P100001";
        EXPECT_EQ(Parts.get(PartRecord::KeyCode), errors::fileSystemError);
        EXPECT_THAT(threadError().driverMessage, ::testing::HasSubstr(replacement.reason));
        EXPECT_EQ(threadError().fileName, "Parts");
        ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
        EXPECT_EQ(Parts.next(), errors::fileSystemError);
        EXPECT_THAT(threadError().driverMessage, ::testing::HasSubstr(replacement.reason));
        EXPECT_EQ(threadError().fileName, "Parts");
    }
}

// A joined file that fails is the file named, not the view's first.
TEST_F(FailedRead, AJoinedFileThatCannotBeReadIsTheOneNamed) {
    const TempDataFolder folder;
    ASSERT_EQ(Parts.open(), 0) << threadError().text;
    ASSERT_EQ(Stock.open(), 0);
    addParts(1);
    Stock.clear();
    STK.Code = "P100000";
    STK.Place = "north";
    ASSERT_EQ(Stock.add(), 0);
    runSql(folder, "ALTER TABLE Stock DROP COLUMN Quantity");
    ASSERT_EQ(PartsAlias.open(), 0);  // the reads so far end
    ASSERT_EQ(PartsAlias.close(), 0);

    View view(Parts);
    ASSERT_EQ(view.join(Stock, StockRecord::KeyCodePlace, {"PRT:Code"}, JoinKind::Inner), 0);
    ASSERT_EQ(view.set(), 0);
    ReadStatus status;
    EXPECT_FALSE(status.took(view.next()));
    ASSERT_TRUE(status.failed());
    EXPECT_EQ(status.failure().fileName, "Stock");
    EXPECT_THAT(status.failure().driverMessage, ::testing::HasSubstr("no such column"));
}

// Whatever damage a table of a view meets, a company whose files were opened after it: the
// view stops, naming the table whose row could not be read, be it the view's first or one
// joined to it.
TEST_F(FailedRead, TheFileNamedIsTheOneWhoseRowCouldNotBeRead) {
    struct Damage {
        const char* what;
        std::function<void(const TempDataFolder& folder, const std::string& table)> apply;
    };
    const Damage damages[] = {
        {"a column lost", dropAColumn},
        {"a page zeroed", [this](const TempDataFolder& folder,
                                 const std::string& table) { damageALeafPage(folder, 0x00, table, true); }},
        {"a view lacking columns", narrowToAView},
        {"a view without row ids", viewWithoutRowIds},
    };
    for (const Damage& damage : damages) {
        for (const std::string table : {"Parts", "Stock"}) {
            SCOPED_TRACE(std::string(damage.what) + " in " + table);
            closeSessionConnections();
            const TempDataFolder folder;
            ASSERT_EQ(Parts.open(), 0) << threadError().text;
            ASSERT_EQ(Stock.open(), 0) << threadError().text;
            addParts(1000);
            ASSERT_EQ(beginTransaction(1, {&Stock}), 0);
            for (int i = 0; i < 1000; ++i) {
                Stock.clear();
                STK.Code = "P" + std::to_string(100000 + i);
                STK.Place = "north";
                ASSERT_EQ(Stock.add(), 0) << threadError().text;
            }
            ASSERT_EQ(commitTransaction(), 0);
            closeSessionConnections();
            damage.apply(folder, table);
            (void)Parts.open();  // a file that cannot be opened is told by the view
            (void)Stock.open();

            View view(Parts);
            ReadStatus status;
            if (status.took(view.join(Stock, StockRecord::KeyCodePlace, {"PRT:Code"}, JoinKind::Inner)) &&
                status.took(view.set()))
                while (status.took(view.next())) {}
            ASSERT_TRUE(status.failed()) << "the view read to its end";
            EXPECT_EQ(status.failure().fileName, table)
                << status.failure().text << ": " << status.failure().driverMessage;
        }
    }
}

}  // namespace
}  // namespace krv::test
