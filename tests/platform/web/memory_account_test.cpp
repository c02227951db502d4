#include "platform/web/memory_account.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/memory_budget.h"

namespace krv::web {
namespace {

constexpr std::size_t mb = std::size_t{1} << 20;

class MemoryAccountTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the sanitizer's allocator stands in for the one that counts";
#endif
    }
};

// A block is counted in its thread's account and the account's parent until it is freed,
// whichever thread frees it.
TEST_F(MemoryAccountTest, ABlockCountsAgainstItsAccountUntilFreedOnAnyThread) {
    auto session = MemoryAccount::open();
    auto window = MemoryAccount::open(session);
    std::vector<char>* rows = nullptr;
    std::thread([&] {
        ChargedTo charged(*window);
        rows = new std::vector<char>(4 * mb);
    }).join();
    EXPECT_GE(window->bytes(), static_cast<std::int64_t>(4 * mb));
    EXPECT_EQ(session->bytes(), window->bytes());
    std::thread([&] { delete rows; }).join();
    EXPECT_EQ(window->bytes(), 0);
    EXPECT_EQ(session->bytes(), 0);
    window.reset();  // the account goes with its last block, never before it
}

// Many small blocks are counted at what they take of the process's memory, headers and all,
// not at the bytes asked: what the account says is what the process's own memory grew by.
TEST_F(MemoryAccountTest, SmallBlocksCountWhatTheyTakeOfTheProcesssMemory) {
    auto window = MemoryAccount::open();
    std::vector<std::unique_ptr<std::int64_t>> blocks(400000);  // written before anything is measured
    std::size_t grown = 0;
    std::thread([&] {
        (void)std::make_unique<std::int64_t>(0);  // the thread's arena, before anything is measured
        const std::size_t before = hostMemoryInUse();
        {
            ChargedTo charged(*window);
            for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = std::make_unique<std::int64_t>(i);
        }
        grown = hostMemoryInUse() - before;
    }).join();
    EXPECT_GE(grown, blocks.size() * sizeof(std::int64_t) * 2) << "the premise: each block takes more than it asks";
    EXPECT_GE(static_cast<double>(window->bytes()), 0.9 * static_cast<double>(grown));
    EXPECT_LE(static_cast<double>(window->bytes()), 1.1 * static_cast<double>(grown));
    blocks.clear();
    EXPECT_EQ(window->bytes(), 0);
}

// Past the session's ceiling, or once stopped, an allocation of its thread fails: operator
// new throws and the nothrow form gives null; an allocation while an exception unwinds, or on
// a thread charged without enforcing, succeeds. (The work runs on a thread of its own, so
// that what the test's checks allocate is charged to nobody.)
TEST_F(MemoryAccountTest, PastTheCeilingOrOnceStoppedTheThreadsAllocationsFail) {
    auto session = MemoryAccount::open();
    session->setCeiling(static_cast<std::int64_t>(8 * mb));
    auto window = MemoryAccount::open(session);
    struct AllocatesWhileUnwinding {
        ~AllocatesWhileUnwinding() { text = std::make_unique<std::string>(100, 'z'); }
        std::unique_ptr<std::string>& text;
    };
    bool refusedPastCeiling = false, nothrowNull = false, unenforcedTaken = false, roomAgain = false,
         refusedOnceStopped = false;
    std::unique_ptr<std::string> leftBehind;
    std::thread([&] {
        ChargedTo charged(*window);
        std::vector<std::unique_ptr<char[]>> held;
        held.reserve(16);
        try {
            for (int i = 0; i < 16; ++i) held.emplace_back(new char[mb]);
        } catch (const std::bad_alloc&) {
            refusedPastCeiling = true;
        }
        nothrowNull = new (std::nothrow) char[4 * mb] == nullptr;
        {
            ChargedTo unenforced(*window, false);
            auto* taken = new (std::nothrow) char[4 * mb];
            unenforcedTaken = taken != nullptr;
            delete[] taken;
        }
        held.clear();
        roomAgain = std::make_unique<std::string>(100, 'x') != nullptr;
        window->stop();
        try {
            (void)std::make_unique<std::string>(100, 'y');
        } catch (const std::bad_alloc&) {
            refusedOnceStopped = true;
        }
        try {
            AllocatesWhileUnwinding unwinding{leftBehind};
            throw 1;  // an exception that allocates nothing of the account's
        } catch (int) {}
    }).join();
    EXPECT_TRUE(refusedPastCeiling);
    EXPECT_TRUE(window->refused());
    EXPECT_TRUE(nothrowNull);
    EXPECT_TRUE(unenforcedTaken);
    EXPECT_TRUE(roomAgain);
    EXPECT_TRUE(refusedOnceStopped);
    EXPECT_TRUE(leftBehind) << "allocated while unwinding";
    leftBehind.reset();
    EXPECT_EQ(session->bytes(), 0);
}

// What SQLite allocates on a charged thread is counted as operator new's is, and given back as
// the connection closes.
TEST_F(MemoryAccountTest, SqlitesAllocationsCountAgainstTheThreadsAccount) {
    ASSERT_TRUE(countSqliteAllocations()) << "SQLite was used before this test";
    auto window = MemoryAccount::open();
    std::int64_t whileOpen = 0;
    std::thread([&] {
        ChargedTo charged(*window);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 20000) INSERT INTO t SELECT printf('%0100d', i) FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        whileOpen = window->bytes();
        sqlite3_close(db);
    }).join();
    EXPECT_GT(whileOpen, static_cast<std::int64_t>(mb));
    EXPECT_LT(window->bytes(), whileOpen / 4);
}

}  // namespace
}  // namespace krv::web
