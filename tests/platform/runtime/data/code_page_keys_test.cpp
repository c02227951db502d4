// Text keys sort as the module compares them (compareKeyText): in Windows-1252 byte order,
// whatever the UTF-8 form the database holds them in, and a company whose indexes an
// earlier version built in binary order is re-indexed once when it is opened.
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/runtime_notice.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/internal/collations.h"
#include "platform/runtime/data/internal/reindex_mark.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/data/view.h"
#include "tests/platform/runtime/data/data_fixture.h"
#include "tests/support/code_page_ids.h"

namespace krv::test {
namespace {

std::vector<std::string> sortedBy(std::vector<std::string> texts, int (*compare)(std::string_view, std::string_view)) {
    std::stable_sort(texts.begin(), texts.end(),
                     [compare](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    return texts;
}

class CodePageKeys : public DataTest {
protected:
    void addNames(const std::vector<std::string>& names) {
        ASSERT_EQ(beginTransaction(1, {&Parts}), 0);
        int n = 0;
        for (const std::string& name : names) {
            PRT = PartRecord{};
            PRT.Name = name;
            PRT.Code = std::to_string(++n);
            ASSERT_EQ(Parts.add(), 0) << threadError().text;
        }
        ASSERT_EQ(commitTransaction(), 0);
    }

    std::vector<std::string> namesInKeyOrder() {
        std::vector<std::string> seen;
        EXPECT_EQ(Parts.setToStart(PartRecord::KeyName), 0);
        while (Parts.next() == 0) seen.push_back(PRT.Name.clipped());
        return seen;
    }

    sqlite3* openRaw() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(registerCollations(db), SQLITE_OK);  // the file's other keys use them
        return db;
    }

    static std::string text(sqlite3* db, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }
};

TEST_F(CodePageKeys, ACaseSensitiveKeyScansInTheOrderTheModuleComparesIn) {
    const std::vector<std::string> names = idsOfEveryByte();
    addNames(names);
    EXPECT_EQ(namesInKeyOrder(), sortedBy(names, compareKeyText));
}

TEST_F(CodePageKeys, AKeyWithoutRegardToCaseScansInTheModulesFoldedOrder) {
    std::vector<std::string> codes;
    for (int b = 1; b < 256; ++b) {
        if (b == ' ') continue;
        codes.push_back(std::string{static_cast<char>(b)} + std::to_string(b));
    }
    ASSERT_EQ(beginTransaction(1, {&Parts}), 0);
    for (const std::string& code : codes) {
        PRT = PartRecord{};
        PRT.Code = code;
        ASSERT_EQ(Parts.add(), 0) << threadError().text;
    }
    ASSERT_EQ(commitTransaction(), 0);
    std::vector<std::string> seen;
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
    while (Parts.next() == 0) seen.push_back(PRT.Code.clipped());
    EXPECT_EQ(seen, sortedBy(codes, compareKeyTextNoCase));

    // Letters and accented letters find their other case.
    for (const char* typed : {"\232154", "\351233", "\377255", "x120"}) {  // š154, é233, ÿ255
        PRT.Code = upper(typed);
        EXPECT_EQ(Parts.get(PartRecord::KeyCode), 0) << typed;
        EXPECT_EQ(PRT.Code.clipped(), typed);
    }
}

TEST_F(CodePageKeys, ARangeOfAViewHoldsEveryNameBetweenItsEndsOnce) {
    const std::vector<std::string> names = idsOfEveryByte();
    addNames(names);
    // From "A€" to "ŠZ": the walk must not stop at "Ú", which UTF-8 puts after "Š".
    const std::string low = "A\x80", high = "\x8aZ";
    std::vector<std::string> inRange;
    for (const std::string& name : sortedBy(names, compareKeyText))
        if (compareKeyText(name, low) >= 0 && compareKeyText(name, high) <= 0) inRange.push_back(name);
    ASSERT_GT(inRange.size(), 100u);

    View view(Parts);
    ASSERT_EQ(view.orderBy(PartRecord::KeyName), 0);
    ASSERT_EQ(view.rangeBetween("PRT:Name", low, high), 0);
    ASSERT_EQ(view.set(), 0);
    std::vector<std::string> seen;
    while (view.next() == 0) seen.push_back(PRT.Name.clipped());
    EXPECT_EQ(seen, inRange);

    // The same range walked by key until a name lies beyond it, as the reports walk.
    seen.clear();
    PRT.Name = low;
    ASSERT_EQ(Parts.set(PartRecord::KeyName), 0);
    while (Parts.next() == 0 && compareKeyText(PRT.Name.view(), high) <= 0) seen.push_back(PRT.Name.clipped());
    EXPECT_EQ(seen, inRange);
}

TEST_F(CodePageKeys, ACompanyIndexedInBinaryOrderIsReindexedOnceWhenOpened) {
    const std::vector<std::string> names = idsOfEveryByte();
    addNames(names);
    EXPECT_EQ(Parts.close(), 0);
    EXPECT_EQ(PartsAlias.close(), 0);
    EXPECT_EQ(Stock.close(), 0);
    closeSessionConnections();
    // The index as an earlier version made it: binary order of the UTF-8 text.
    sqlite3* db = openRaw();
    ASSERT_EQ(sqlite3_exec(db, "DROP INDEX Parts_KeyName; CREATE INDEX Parts_KeyName ON Parts (Name)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_EQ(Parts.open(), 0) << threadError().text;
    EXPECT_EQ(namesInKeyOrder(), sortedBy(names, compareKeyText));
    db = openRaw();
    EXPECT_EQ(text(db, "SELECT sql FROM sqlite_schema WHERE name = 'Parts_KeyName'"),
              "CREATE INDEX \"Parts_KeyName\" ON \"Parts\" (\"Name\" COLLATE KRV1252)");
    const std::string version = text(db, "PRAGMA schema_version");
    sqlite3_close(db);

    // Opened again, nothing is built anew, and no row changed.
    EXPECT_EQ(Parts.close(), 0);
    closeSessionConnections();
    ASSERT_EQ(Parts.open(), 0) << threadError().text;
    EXPECT_EQ(namesInKeyOrder(), sortedBy(names, compareKeyText));
    EXPECT_EQ(Parts.records(), static_cast<long long>(names.size()));
    db = openRaw();
    EXPECT_EQ(text(db, "PRAGMA schema_version"), version);
    sqlite3_close(db);
}

// Ids another program wrote that only the earlier binary order told apart ("IT000002" and
// "IT000002 ") cannot share a unique key in the module's order: the file still opens on the
// key's earlier index, the person is told the file, the key and the ids, and the key is
// built anew once the ids differ.
TEST_F(CodePageKeys, AUniqueKeyWhoseIdsCollideInTheNewOrderKeepsItsIndexAndNamesThem) {
    EXPECT_EQ(Parts.close(), 0);
    EXPECT_EQ(PartsAlias.close(), 0);
    EXPECT_EQ(Stock.close(), 0);
    closeSessionConnections();
    sqlite3* db = openRaw();
    ASSERT_EQ(sqlite3_exec(db,
                           "DROP INDEX Parts_KeyCode; CREATE UNIQUE INDEX Parts_KeyCode ON Parts (Code);"
                           "INSERT INTO Parts (RecordID, Code, Name) VALUES (1, 'IT000002', 'first'),"
                           " (2, 'IT000002 ', 'second'), (3, 'it000003', 'third'), (4, 'IT000003', 'fourth'),"
                           " (5, 'IT000004', 'fifth')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::vector<std::string> told;
    RuntimeNoticeHook before = setRuntimeNoticeHook([&](std::string_view text) { told.emplace_back(text); });
    ASSERT_EQ(Parts.open(), 0) << threadError().text;
    ASSERT_EQ(told.size(), 1u);
    // The rows of one group come in no set order.
    EXPECT_EQ(told[0].rfind("Parts: the key KeyCode keeps its earlier order, as it cannot tell apart the ids ", 0), 0u)
        << told[0];
    for (const char* id : {"\"IT000002\"", "\"IT000002 \"", "\"it000003\"", "\"IT000003\""})
        EXPECT_NE(told[0].find(id), std::string::npos) << id << " in " << told[0];
    EXPECT_EQ(told[0].find("IT000004"), std::string::npos) << told[0];
    EXPECT_EQ(Parts.records(), 5);
    PRT.Code = "IT000004";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0) << threadError().text;
    EXPECT_EQ(PRT.Name.clipped(), "fifth");
    db = openRaw();
    EXPECT_EQ(text(db, "SELECT sql FROM sqlite_schema WHERE name = 'Parts_KeyCode'"),
              "CREATE UNIQUE INDEX Parts_KeyCode ON Parts (Code)");
    ASSERT_EQ(sqlite3_exec(db, "UPDATE Parts SET Code = 'IT00000' || (RecordID + 4) WHERE RecordID IN (2, 4)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // Once the ids differ, the next opening builds the key in the present order.
    EXPECT_EQ(Parts.close(), 0);
    closeSessionConnections();
    ASSERT_EQ(Parts.open(), 0) << threadError().text;
    setRuntimeNoticeHook(before);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1],
              "Re-indexing Parts in the present key order, once for a company made by an earlier version; other "
              "stations wait until it is done.");
    db = openRaw();
    EXPECT_EQ(text(db, "SELECT sql FROM sqlite_schema WHERE name = 'Parts_KeyCode'"),
              "CREATE UNIQUE INDEX \"Parts_KeyCode\" ON \"Parts\" (\"Code\" COLLATE KRVNOCASE)");
    sqlite3_close(db);
}

// A station writing while another re-indexes a file of a company made by an earlier version
// (which holds the write for as long as it takes) is told why it waits and waits on past its
// usual time, instead of reporting the file locked.
TEST_F(CodePageKeys, AWriteBehindAnotherStationsReindexWaitsForItAndIsToldWhy) {
    FakeClock fake;
    ScopedClock useFake(fake);
    std::promise<void> holding, toldWaiting;
    std::thread reindexer([&] {
        sqlite3* db = openRaw();
        {
            ReindexMark mark(folder.path() + "/company.db", "INMaster");
            EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            holding.set_value();
            toldWaiting.get_future().wait();
            EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    });
    holding.get_future().wait();

    // The re-index ends once the writer is told, or once its write has given up.
    std::atomic<bool> released{false};
    auto release = [&] {
        if (!released.exchange(true)) toldWaiting.set_value();
    };
    std::vector<std::string> told;
    RuntimeNoticeHook before = setRuntimeNoticeHook([&](std::string_view text) {
        told.emplace_back(text);
        release();
    });
    const auto start = fake.milliseconds();
    PRT = PartRecord{};
    PRT.Code = "P1";
    EXPECT_EQ(Parts.add(), 0) << threadError().text;
    release();
    setRuntimeNoticeHook(before);
    reindexer.join();
    EXPECT_GE(fake.milliseconds() - start, 10000);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0],
              "Another station is re-indexing INMaster in the present key order, once for a company made by an "
              "earlier version; waiting until it is done.");
    EXPECT_EQ(Parts.records(), 1);
    EXPECT_TRUE(ReindexMark::underWay(folder.path() + "/company.db").empty());
}

}  // namespace
}  // namespace krv::test
