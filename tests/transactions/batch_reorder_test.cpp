#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>

#include "transactions/batches/batch_reorder.h"
#include "tests/support/raw_sql.h"
#include "batch_fixture.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

// Batches 1, 2 and 3 at SortIDs 10, 20 and 30.
class BatchReorder : public TransactionsTest {
protected:
    BatchReorder() {
        addBatch(1, 10);
        addBatch(2, 20);
        addBatch(3, 30);
    }
    // "batch:SortID" in SortID order.
    static std::string order() {
        openStockFiles();
        std::string text;
        INBatch.clear();
        if (INBatch.setToStart(INBatchRecord::KeySortID) == 0)
            while (INBatch.next() == 0)
                text += (text.empty() ? "" : " ") + std::to_string(INB.BatchID.get()) + ":" +
                        std::to_string(INB.SortID.get());
        return text;
    }
};

TEST_F(BatchReorder, MovesKeepTheSetOfSortIds) {
    struct Case {
        std::uint32_t from;
        BatchMove move;
        bool moved;
        const char* after;
    };
    const Case cases[] = {
        {30, BatchMove::ToTop, true, "3:10 1:20 2:30"},
        {10, BatchMove::ToBottom, true, "2:10 3:20 1:30"},
        {20, BatchMove::UpOne, true, "2:10 1:20 3:30"},
        {20, BatchMove::DownOne, true, "1:10 3:20 2:30"},
        {10, BatchMove::UpOne, false, "1:10 2:20 3:30"},
        {10, BatchMove::ToTop, false, "1:10 2:20 3:30"},
        {30, BatchMove::DownOne, false, "1:10 2:20 3:30"},
        {30, BatchMove::ToBottom, false, "1:10 2:20 3:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(static_cast<int>(c.move)));
        runSql(folder, "UPDATE INBatch SET SortID = -BatchID; UPDATE INBatch SET SortID = BatchID * 10");
        EXPECT_EQ(moveBatch(c.from, c.move), c.moved);
        EXPECT_EQ(order(), c.after);
    }
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(BatchReorder, AFailingStageIsReportedAndLeavesTheOrder) {
    struct Case {
        const char* trigger;
        const char* section;
    };
    // The first write parks the batch past the end; every later one stays below it.
    for (const Case& c : {Case{"NEW.SortID > 30", "Section = Put Swap Out"}, Case{"NEW.SortID = 20", "Section = Shift Stage"},
                          Case{"OLD.SortID > 30", "Section = Final Move"}}) {
        SCOPED_TRACE(c.section);
        runSql(folder, std::string("CREATE TRIGGER keep BEFORE UPDATE ON INBatch WHEN ") + c.trigger +
                           " BEGIN SELECT RAISE(ABORT, 'kept'); END");
        user.answerMessage(c.section, 1);

        EXPECT_FALSE(moveBatch(30, BatchMove::ToTop));

        runSql(folder, "DROP TRIGGER keep");
        EXPECT_EQ(order(), "1:10 2:20 3:30");
        EXPECT_EQ(user.messages().back().request.title, "Error!");
        EXPECT_EQ(user.messages().back().request.text.rfind("Record swap error: ", 0), 0u);
    }
}

// The batch moved is parked after the last one: with the last at the highest SortID there is,
// no move is made, whichever batch and direction, and the order stays as it was.
TEST_F(BatchReorder, WithTheLastBatchAtTheHighestSortIdAMoveIsRefused) {
    runSql(folder, "UPDATE INBatch SET SortID = 4294967295 WHERE BatchID = 3");
    for (const auto& [from, move] : {std::pair{10u, BatchMove::ToBottom}, std::pair{4294967295u, BatchMove::UpOne}}) {
        user.answerMessage(
            "The batch cannot be moved: the last batch of the list holds the highest display order "
            "number there is (4294967295).",
            1);
        EXPECT_FALSE(moveBatch(from, move));
        EXPECT_EQ(user.messages().back().request.title, "Cannot Move Batch");
        EXPECT_EQ(order(), "1:10 2:20 3:4294967295");
    }
}

TEST_F(BatchReorder, AMoveThatCannotOpenItsTransactionWritesNothing) {
    sqlite3* other = nullptr;   // another station in the middle of a write
    ASSERT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    user.answerMessage("Section = Open Transaction", 1);

    EXPECT_FALSE(moveBatch(30, BatchMove::ToTop));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(order(), "1:10 2:20 3:30");
}

TEST_F(BatchReorder, TwoUsersMovingAtOnceKeepTheSetOfSortIds) {
    // One moves the last batch to the top, the other the first to the bottom: whichever runs
    // second moves the batch the first one moved, back where it was.
    std::atomic<int> moved = 0;
    runTwoSessions([&](int session, ScriptedUser& own) {
        if (moveBatch(session == 1 ? 30 : 10, session == 1 ? BatchMove::ToTop : BatchMove::ToBottom)) ++moved;
        EXPECT_TRUE(own.messages().empty());
    });
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(order(), "1:10 2:20 3:30");
}

}  // namespace
}  // namespace krv::test
