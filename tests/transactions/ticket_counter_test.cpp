#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "records/systems.h"
#include "tests/support/raw_sql.h"
#include "ticket_numbering.h"
#include "transactions/tickets/ticket_counter.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using TicketCounter = TransactionsTest;

// The number offered to a new ticket, with no read failing.
std::int32_t offeredTicketNumber() {
    ReadStatus read;
    const std::int32_t offered = krv::offeredTicketNumber(read);
    EXPECT_FALSE(read.failed());
    return offered;
}

TEST_F(TicketCounter, OfferedAtOpenTakenAndRaisedAtOk) {
    setTicketNumbering(1, 1000);
    const std::int32_t offered = offeredTicketNumber();
    EXPECT_EQ(offered, 1000);
    TicketNumberTaken taken = takeTicketNumber(offered);
    EXPECT_EQ(taken.code, 0);
    EXPECT_EQ(taken.number, 1000);
    EXPECT_TRUE(taken.numbered);
    EXPECT_FALSE(taken.changed);
    EXPECT_EQ(nextTicketNumber(), 1001);
    // Another ticket took 1001 after this one was offered it: this one gets 1002.
    taken = takeTicketNumber(1001);
    taken = takeTicketNumber(1001);
    EXPECT_EQ(taken.number, 1002);
    EXPECT_TRUE(taken.changed);
    EXPECT_EQ(nextTicketNumber(), 1003);

    setTicketNumbering(0, 2000);  // numbering off: nothing offered, nothing raised
    EXPECT_EQ(offeredTicketNumber(), 0);
    taken = takeTicketNumber(0);
    EXPECT_EQ(taken.number, 0);
    EXPECT_FALSE(taken.numbered);   // the ticket keeps whatever number it was given
    EXPECT_EQ(nextTicketNumber(), 2000);

    setTicketNumbering(1, 0);  // numbering on at 0: the ticket takes no number, the counter moves on
    taken = takeTicketNumber(offeredTicketNumber());
    EXPECT_TRUE(taken.numbered);
    EXPECT_EQ(taken.number, 0);
    EXPECT_FALSE(taken.changed);
    EXPECT_EQ(nextTicketNumber(), 1);
}

// A system record that cannot be read offers no number as if numbering were off: the failure
// names Systems for the form to stop on.
TEST_F(TicketCounter, ACounterThatCannotBeReadIsAFailureNotNumberingOff) {
    setTicketNumbering(1, 1000);
    EXPECT_EQ(Systems.close(), 0);
    runSql(folder, "ALTER TABLE Systems DROP COLUMN PickLineManualCost");
    ReadStatus read;
    EXPECT_EQ(krv::offeredTicketNumber(read), 0);
    ASSERT_TRUE(read.failed());
    EXPECT_EQ(read.failure().fileName, "Systems");
}

TEST_F(TicketCounter, TwoSessionsSavingTicketsNeverShareANumber) {
    setTicketNumbering(1, 1);
    constexpr int ticketsEach = 20;
    std::mutex guard;
    std::set<std::int32_t> numbers;
    runTwoSessions([&](int, ScriptedUser&) {
        for (int i = 0; i < ticketsEach; ++i) {
            TicketNumberTaken taken = takeTicketNumber(offeredTicketNumber());
            EXPECT_EQ(taken.code, 0);
            std::lock_guard lock(guard);
            numbers.insert(taken.number);
        }
    });
    EXPECT_EQ(numbers.size(), 2u * ticketsEach);
    EXPECT_EQ(nextTicketNumber(), 2 * ticketsEach + 1);
}

}  // namespace
}  // namespace krv::test
