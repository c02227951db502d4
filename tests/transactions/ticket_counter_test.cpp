#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "transactions/ticket_counter.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

class TicketCounter : public TransactionsTest {
protected:
    static void setCounter(int automatic, std::int32_t next) {
        Systems.clear();
        const bool stored = Systems.set() == 0 && Systems.next() == 0;
        SYS.AutoTicketNumber = static_cast<unsigned>(automatic);
        SYS.NextTicketNumber = next;
        ASSERT_EQ(stored ? Systems.put() : Systems.add(), 0);
    }
    static std::int32_t counter() {
        Systems.clear();
        EXPECT_EQ(Systems.set(), 0);
        EXPECT_EQ(Systems.next(), 0);
        return SYS.NextTicketNumber;
    }
};

TEST_F(TicketCounter, OfferedAtOpenTakenAndRaisedAtOk) {
    setCounter(1, 1000);
    const std::int32_t offered = offeredTicketNumber();
    EXPECT_EQ(offered, 1000);
    TicketNumberTaken taken = takeTicketNumber(offered);
    EXPECT_EQ(taken.code, 0);
    EXPECT_EQ(taken.number, 1000);
    EXPECT_TRUE(taken.numbered);
    EXPECT_FALSE(taken.changed);
    EXPECT_EQ(counter(), 1001);
    // Another ticket took 1001 after this one was offered it: this one gets 1002.
    taken = takeTicketNumber(1001);
    taken = takeTicketNumber(1001);
    EXPECT_EQ(taken.number, 1002);
    EXPECT_TRUE(taken.changed);
    EXPECT_EQ(counter(), 1003);

    setCounter(0, 2000);  // numbering off: nothing offered, nothing raised
    EXPECT_EQ(offeredTicketNumber(), 0);
    taken = takeTicketNumber(0);
    EXPECT_EQ(taken.number, 0);
    EXPECT_FALSE(taken.numbered);   // the ticket keeps whatever number it was given
    EXPECT_EQ(counter(), 2000);

    setCounter(1, 0);  // numbering on at 0: the ticket takes no number, the counter moves on
    taken = takeTicketNumber(offeredTicketNumber());
    EXPECT_TRUE(taken.numbered);
    EXPECT_EQ(taken.number, 0);
    EXPECT_FALSE(taken.changed);
    EXPECT_EQ(counter(), 1);
}

TEST_F(TicketCounter, TwoSessionsSavingTicketsNeverShareANumber) {
    setCounter(1, 1);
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
    EXPECT_EQ(counter(), 2 * ticketsEach + 1);
}

}  // namespace
}  // namespace krv::test
