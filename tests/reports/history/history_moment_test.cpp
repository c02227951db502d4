// The history listing prints one moment of the company while another station posts: every
// run equals, to the cent, a state that was committed.
#include <set>
#include <string>
#include <vector>

#include "reports/history/print_in_history.h"
#include "tests/reports/history/history_fixture.h"
#include "tests/support/posting_loop.h"

namespace krv::test {
namespace {

constexpr int items = 40;
constexpr int runs = 50;

// Single digits get "H0" and others "H", so 1 gives "H01" and 40 gives "H40"; text order then
// matches number order for 1 to 99.
std::string historyItemId(int n) { return (n < 10 ? "H0" : "H") + std::to_string(n); }

// The two states the posting station moves the lines of the first and the last item between,
// together in one write: their quantities and values.
struct EndLines {
    const char* firstQuantity;
    const char* firstValue;
    const char* lastQuantity;
    const char* lastValue;
};
// Quantities sum to 10 in both states (5+5 and 7+3), but values do not: 50.00+75.00 is 125.00 and
// 70.00+45.00 is 115.00.
constexpr EndLines before{"5", "50.00", "5", "75.00"};
constexpr EndLines after{"7", "70.00", "3", "45.00"};

// Fetches the first item's line, then the last item's, by KeyItemID into the INTD buffer,
// overwrites its quantities and value, and puts it back, all inside one write transaction; the
// first nonzero code from get or put is returned through inWriteTransaction.
int moveEndLines(const EndLines& lines) {
    return inWriteTransaction({&INTkDet}, [&] {
        for (const bool first : {true, false}) {
            // The buffer is cleared before each lookup so only the ItemID set next serves as the
            // key.
            INTkDet.clear();
            INTD.ItemID = historyItemId(first ? 1 : items);
            if (const int code = INTkDet.get(INTkDetRecord::KeyItemID)) return code;
            const Decimal quantity = Decimal::fromText(first ? lines.firstQuantity : lines.lastQuantity);
            INTD.Quantity = quantity;
            INTD.ExtQuantity = quantity;
            INTD.NetSalesPrice = Decimal::fromText(first ? lines.firstValue : lines.lastValue);
            if (const int code = INTkDet.put()) return code;
        }
        return 0;
    });
}

class HistoryMomentTest : public HistoryTest {
protected:
    // Each of the 40 items gets one 5-unit, 50.00 line into MAIN bin A1, on a ticket dated in
    // month 3 on day 1 + n % 28 (n 27 gives day 28, n 28 gives day 1); then the end lines are
    // moved to `before`, so the last item holds 75.00.
    HistoryMomentTest() {
        addLocation("MAIN", "Main Warehouse");
        EXPECT_EQ(inWriteTransaction({&INMaster, &INTicket, &INTkDet},
                                     [] {
                                         for (int n = 1; n <= items; ++n) {
                                             const std::string id = historyItemId(n);
                                             addItem({.id = id.c_str()});
                                             addLine({.ticket = addTicket(day(3, 1 + n % 28)),
                                                      .item = id.c_str(),
                                                      .quantity = "5",
                                                      .locationTo = "MAIN",
                                                      .binTo = "A1",
                                                      .value = "50.00"});
                                         }
                                         return 0;
                                     }),
                  0);
        EXPECT_EQ(moveEndLines(before), 0);
    }
};

TEST_F(HistoryMomentTest, EachRunPrintsOneCommittedStateWhileAnotherStationPosts) {
    const std::uint32_t format = addFormat(history, "Moment", [] {
        POL.SelectedRef = 1;
        POL.Unreconciled = 1;
    });
    auto printed = [&] {
        GLO.RXQUEUE.free();
        print(format, ::PrintINHistory);
        return exportRows();
    };
    // Both states are printed while nothing else posts; moving to `after` and then `before` leaves
    // the database in `before` when the posting loop starts.
    std::set<std::vector<std::string>> committed;
    for (const EndLines* lines : {&after, &before}) {
        ASSERT_EQ(moveEndLines(*lines), 0);
        committed.insert(printed());
    }
    // If both states printed the same rows, a print mixing them could not be told from a committed
    // one.
    ASSERT_EQ(committed.size(), 2u) << "the two states print apart";

    bool moved = false;
    // The toggle flips before each post, so the first post moves to `after`, the next back to
    // `before`, and so on.
    PostingLoop poster(folder, [&moved] {
        moved = !moved;
        return moveEndLines(moved ? after : before);
    });
    // A print that saw one item in `after` and the other in `before` matches neither entry of
    // `committed`.
    for (int run = 0; run < runs; ++run) {
        const std::vector<std::string> rows = printed();
        ASSERT_TRUE(committed.contains(rows)) << "run " << run << " printed a state never committed:\n"
                                              << ::testing::PrintToString(rows);
    }
    EXPECT_GT(poster.stop(), 0);
    user.expectDone();
}

}  // namespace
}  // namespace krv::test
