/*
 * Runs work on a second thread through DataThread and checks what comes back from it: the work's
 * result, its last error and any exception reach the thread that calls result(). Record buffers,
 * file positions and uncommitted rows stay with the thread that owns them. The work sees the
 * session objects of the thread that made the DataThread.
 */
#include "platform/runtime/data/data_thread.h"

#include <stdexcept>
#include <thread>

#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

class DataThreadTest : public DataTest {};

// The codes of the parts in code order, read on the calling thread's own buffers.
std::vector<std::string> partCodes() {
    // A failure comes back as a single entry holding the error text, so a failed comparison shows
    // why instead of showing an empty list.
    if (Parts.open() != 0) return {"not opened: " + threadError().text};
    if (Parts.setToStart(PartRecord::KeyCode) != 0) return {"not set: " + threadError().text};
    std::vector<std::string> seen;
    while (Parts.next() == 0) seen.push_back(PRT.Code.clipped());
    return seen;
}

TEST_F(DataThreadTest, ReadsTheCompanysCommittedRowsWithItsOwnBuffersWhileThisThreadReadsOn) {
    addSampleParts();
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.next(), 0);
    ASSERT_EQ(PRT.Code.clipped(), "a10");
    // The row d4, added through the alias inside this still-open transaction, is not committed, so
    // the other thread's list leaves it out.
    ASSERT_EQ(beginTransaction(1, {&Parts, &PartsAlias}), 0);
    fillPart(PRT2, {"d4", "Uncommitted", "1.00", 82000, 4});
    ASSERT_EQ(PartsAlias.add(), 0);

    DataThread<std::vector<std::string>> other(partCodes);
    EXPECT_EQ(other.result(), (std::vector<std::string>{"a10", "A2", "B0", "b1", "c3"}));
    // The other thread's loop ended when next() failed after c3, and result() hands that last
    // error over to this thread.
    EXPECT_EQ(errorCode(), errors::recordNotAvailable) << "the other thread's last error is this thread's now";
    EXPECT_EQ(PRT.Code.clipped(), "a10") << "this thread's buffer is its own";
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(PRT.Code.clipped(), "A2") << "and so is its position";
    EXPECT_EQ(rollbackTransaction(), 0);
}

TEST_F(DataThreadTest, AFailureOfTheWorkComesBackToTheThreadThatWaits) {
    DataThread<int> missing([] {
        PRT.Code = "zz";
        return Parts.open() == 0 ? Parts.get(PartRecord::KeyCode) : -1;
    });
    EXPECT_EQ(missing.result(), errors::recordNotFound);
    EXPECT_EQ(errorCode(), errors::recordNotFound);
    // The exception thrown on the other thread is thrown again here by result().
    DataThread<int> throwing([]() -> int { throw std::logic_error("a programming error"); });
    EXPECT_THROW(throwing.result(), std::logic_error);
}

TEST_F(DataThreadTest, WorksInTheSessionOfTheThreadThatAskedForIt) {
    struct Marker {
        int value = 0;
    };
    SessionScope session;
    std::thread sessionThread([&] {
        bindSessionScope(session);
        sessionScope().get<Marker>().value = 7;
        DataThread<int> other([] { return sessionScope().get<Marker>().value; });
        EXPECT_EQ(other.result(), 7) << "the second thread sees its session's objects, not the process's";
    });
    sessionThread.join();
    // The process's own scope never sees the value 7 that was set in the bound session.
    EXPECT_EQ(sessionScope().get<Marker>().value, 0);
}

}  // namespace
}  // namespace krv::test
