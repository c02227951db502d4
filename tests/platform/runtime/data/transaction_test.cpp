/*
 * Tests transactions on the Parts and Stock tables through the DataTest fixture. beginTransaction
 * takes a wait and a list of open files. After it, writes are undone by rollbackTransaction or
 * made visible to other threads by commitTransaction, and a second begin while one is active is
 * refused. Other threads reach the same folder through folder.useOnThisThread and open their own
 * files. A forked child process checks what survives an exit in the middle of a transaction.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/table_writes.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

class Transactions : public DataTest {
protected:
    // True when a part with this code is found through PartsAlias; the found row stays in PRT2, as
    // the Name check after a lookup relies on, and the PRT buffer the test writes from is left as
    // it was.
    bool exists(const char* code) {
        PRT2.Code = code;
        return PartsAlias.get(PartRecord::KeyCode) == 0;
    }
};

// An add, a put and a remove inside one transaction, all undone by one rollback; then the errors
// once no transaction is active, and a commit that follows a refused write.
TEST_F(Transactions, RollbackRestoresEveryChange) {
    addSampleParts();
    ASSERT_EQ(beginTransaction(5, {&Parts, &Stock}), 0);
    EXPECT_TRUE(transactionActive());
    fillPart(PRT, {"new", "added", "1.00", 0, 0});
    ASSERT_EQ(Parts.add(), 0);
    PRT.Code = "b1";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    PRT.Name = "changed";
    ASSERT_EQ(Parts.put(), 0);
    PRT.Code = "c3";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.remove(), 0);
    // A second begin while this one is open fails and sets the thread's error text, without ending
    // the transaction already open.
    EXPECT_EQ(beginTransaction(5, {&Parts}), errors::logoutAlreadyActive);
    EXPECT_EQ(threadError().text, "Logout Already Active");

    ASSERT_EQ(rollbackTransaction(), 0);
    EXPECT_FALSE(transactionActive());
    EXPECT_FALSE(exists("new"));
    EXPECT_TRUE(exists("c3"));
    ASSERT_TRUE(exists("b1"));
    EXPECT_EQ(PRT2.Name.clipped(), "Widget");
    // With the transaction rolled back, neither commit nor rollback has anything to end, and both
    // report it.
    EXPECT_EQ(commitTransaction(), errors::noLogoutActive);
    EXPECT_EQ(threadError().text, "No Logout Active");
    EXPECT_EQ(rollbackTransaction(), errors::noLogoutActive);

    ASSERT_EQ(beginTransaction(5, {&Parts}), 0);
    // The PRT buffer still holds a code already in the table, so this add is refused as a
    // duplicate key.
    ASSERT_EQ(Parts.add(), errors::duplicateKey);  // a failed write leaves the transaction open
    fillPart(PRT, {"kept", "added", "1.00", 0, 0});
    ASSERT_EQ(Parts.add(), 0);
    ASSERT_EQ(commitTransaction(), 0);
    EXPECT_TRUE(exists("kept"));
}

TEST_F(Transactions, OthersNeverSeeUncommittedWrites) {
    addSampleParts();
    ASSERT_EQ(beginTransaction(5, {&Parts}), 0);
    fillPart(PRT, {"pending", "added", "1.00", 0, 0});
    ASSERT_EQ(Parts.add(), 0);
    EXPECT_TRUE(exists("pending"));  // the same thread sees its own writes

    // Reads the table from a new thread that opens Parts itself and returns whether the pending
    // code is found and how many rows there are. The join before returning keeps the captured
    // references to seen and count valid.
    auto othersSee = [&] {
        bool seen = false;
        long long count = 0;
        std::thread other([&] {
            folder.useOnThisThread();
            ASSERT_EQ(Parts.open(), 0);
            count = Parts.records();
            PRT.Code = "pending";
            seen = Parts.get(PartRecord::KeyCode) == 0;
        });
        other.join();
        return std::make_pair(seen, count);
    };
    // Before the commit the other thread sees only the five sample parts; afterwards it sees six,
    // the pending one among them.
    EXPECT_EQ(othersSee(), std::make_pair(false, 5LL));
    ASSERT_EQ(commitTransaction(), 0);
    EXPECT_EQ(othersSee(), std::make_pair(true, 6LL));
}

// What shows a table's rows learns of every committed write to it, and of none that was
// rolled back (nothing changed for it to show).
TEST_F(Transactions, CommittedWritesAreCountedForTheirTablesOnly) {
    // Counts are taken before any write, so every check below compares against them rather than
    // against fixed numbers.
    const std::uint64_t parts = tableWrites("Parts"), stock = tableWrites("Stock");
    fillPart(PRT, {"one", "counted", "1.00", 0, 0});
    ASSERT_EQ(Parts.add(), 0);
    EXPECT_EQ(tableWrites("parts"), parts + 1) << "a write outside a transaction counts once it is committed";

    ASSERT_EQ(beginTransaction(5, {&Parts, &Stock}), 0);
    fillPart(PRT, {"two", "in a transaction", "1.00", 0, 0});
    ASSERT_EQ(Parts.add(), 0);
    EXPECT_EQ(tableWrites("Parts"), parts + 1) << "not before the transaction commits";
    ASSERT_EQ(commitTransaction(), 0);
    EXPECT_EQ(tableWrites("Parts"), parts + 2);

    ASSERT_EQ(beginTransaction(5, {&Parts}), 0);
    fillPart(PRT, {"three", "given up", "1.00", 0, 0});
    ASSERT_EQ(Parts.add(), 0);
    ASSERT_EQ(rollbackTransaction(), 0);
    EXPECT_EQ(tableWrites("Parts"), parts + 2);
    EXPECT_EQ(tableWrites("Stock"), stock);
}

// Another thread holds a transaction on Parts, so the test thread's begin with a wait of 5 must
// fail. The elapsed time is read from the fake clock installed by ScopedClock and must come to
// between 5000 and 6000 ms.
TEST_F(Transactions, BeginGivesUpAfterItsWaitOnTheProcessClock) {
    FakeClock fake;
    ScopedClock useFake(fake);
    // holding makes the test wait until the lock is really held; done keeps the holder's
    // transaction open until the checks are over.
    std::promise<void> holding, done;
    std::thread holder([&] {
        folder.useOnThisThread();
        ASSERT_EQ(Parts.open(), 0);
        ASSERT_EQ(beginTransaction(0, {&Parts}), 0);
        holding.set_value();
        done.get_future().wait();
        EXPECT_EQ(rollbackTransaction(), 0);
    });
    holding.get_future().wait();

    const auto start = fake.milliseconds();
    EXPECT_EQ(beginTransaction(5, {&Parts}), errors::fileIsLocked);
    EXPECT_FALSE(transactionActive());
    EXPECT_GE(fake.milliseconds() - start, 5000);
    EXPECT_LT(fake.milliseconds() - start, 6000);

    // A plain write waits too, then reports the file locked and changes nothing.
    fillPart(PRT, {"blocked", "added", "1.00", 0, 0});
    EXPECT_EQ(Parts.add(), errors::fileIsLocked);

    done.set_value();
    holder.join();
    // Once the holder has rolled back, a begin succeeds. No sample parts were added in this test
    // and the blocked add wrote nothing, so the table is empty.
    ASSERT_EQ(beginTransaction(5, {&Parts}), 0);
    ASSERT_EQ(commitTransaction(), 0);
    EXPECT_EQ(Parts.records(), 0);
}

TEST_F(Transactions, FilesMustBeOpen) {
    ASSERT_EQ(Stock.close(), 0);
    // One closed file in the list is enough to refuse the whole transaction, and no transaction is
    // left started.
    EXPECT_EQ(beginTransaction(1, {&Parts, &Stock}), errors::fileNotOpen);
    EXPECT_FALSE(transactionActive());
}

// A process that dies inside a transaction loses none of its committed writes and leaves
// none of the uncommitted ones behind.
TEST(Crash, MidTransactionKeepsCommittedAndDropsTheRest) {
    TempDataFolder folder;
    // The child writes to the same data folder and exits without commit, rollback or close. _exit
    // also skips destructors and atexit handlers, so nothing on the way out can finish the
    // transaction.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Nothing of the parent's database is open here yet.
        if (Parts.open() != 0) _exit(2);
        fillPart(PRT, {"done", "committed", "1.00", 0, 0});
        if (Parts.add() != 0) _exit(3);
        if (beginTransaction(1, {&Parts}) != 0) _exit(4);
        PRT.Name = "half";
        if (Parts.put() != 0) _exit(5);
        fillPart(PRT, {"lost", "uncommitted", "1.00", 0, 0});
        if (Parts.add() != 0) _exit(6);
        _exit(0);  // no commit, no rollback, no close
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 means every write in the child succeeded, so the checks below test only what
    // survived the exit.
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_EQ(Parts.open(), 0);
    // One row remains: "done", added before the transaction. Its rename to "half" inside the
    // transaction and the added "lost" are both gone.
    EXPECT_EQ(Parts.records(), 1);
    PRT.Code = "done";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.Name.clipped(), "committed");
    PRT.Code = "lost";
    EXPECT_EQ(Parts.get(PartRecord::KeyCode), errors::recordNotFound);
}

}  // namespace
}  // namespace krv::test
