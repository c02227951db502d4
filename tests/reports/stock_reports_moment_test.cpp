// The stock reports print one moment of the company while another station posts: every run
// equals, to the cent, a state that was committed.
#include <set>
#include <string>
#include <vector>

#include "reports/stock/print_in_stock_status.h"
#include "reports/stock/print_in_valuation.h"
#include "tests/reports/stock_reports_fixture.h"
#include "tests/support/posting_loop.h"

namespace krv::test {
namespace {

constexpr int items = 40;
constexpr int runs = 50;

std::string momentItemId(int n) { return (n < 10 ? "I0" : "I") + std::to_string(n); }

// The two states the posting station moves the first and the last item between: their lot's
// cost and their stock on hand, together in one write.
struct EndItemState {
    double firstCost, lastCost;
    const char* firstOnHand;
    const char* lastOnHand;
};
constexpr EndItemState before{2.0, 3.0, "10", "10"};
constexpr EndItemState after{2.5, 3.5, "12", "8"};

int moveEndItems(const EndItemState& state) {
    return inWriteTransaction({&INPurch, &INItem}, [&] {
        for (const bool first : {true, false}) {
            const std::string id = momentItemId(first ? 1 : items);
            INPurch.clear();
            INPU.ItemID = id;
            if (const int code = INPurch.get(INPurchRecord::KeyItemID)) return code;
            INPU.UnitCost = first ? state.firstCost : state.lastCost;
            if (const int code = INPurch.put()) return code;
            INItem.clear();
            INI.ItemID = id;
            if (const int code = INItem.get(INItemRecord::KeyItemID)) return code;
            INI.QuantityOnHand = Decimal::fromText(first ? state.firstOnHand : state.lastOnHand);
            if (const int code = INItem.put()) return code;
        }
        return 0;
    });
}

class StockReportsMomentTest : public StockReportsTest {
protected:
    StockReportsMomentTest() {
        EXPECT_EQ(inWriteTransaction({&INMaster, &INPurch, &INItem},
                                     [] {
                                         for (int n = 1; n <= items; ++n) {
                                             const std::string id = momentItemId(n);
                                             addItem({.id = id.c_str()});
                                             INPurch.clear();
                                             INPU.ItemID = id;
                                             INPU.Quantity = Decimal(10);
                                             INPU.UnitCost = 1.0 + n;
                                             if (const int code = INPurch.add()) return code;
                                             addStock(id.c_str(), "MAIN", "A1", "10");
                                         }
                                         return 0;
                                     }),
                  0);
        EXPECT_EQ(moveEndItems(before), 0);
    }

    // Prints `report` again and again while another station moves the end items to and fro;
    // each run's rows must be those of one of the two states.
    void printEachRunAtOneMoment(const char* member, void (*printProcedure)()) {
        const std::uint32_t format = addFormat(member, "Moment", [] { POL.Unreconciled = 1; });
        std::set<std::vector<std::string>> committed;
        for (const EndItemState* state : {&after, &before}) {
            ASSERT_EQ(moveEndItems(*state), 0);
            printStock(format, printProcedure);
            committed.insert(exportedLines());
        }
        ASSERT_EQ(committed.size(), 2u) << "the two states print apart";

        bool moved = false;
        PostingLoop poster(folder, [&moved] {
            moved = !moved;
            return moveEndItems(moved ? after : before);
        });
        for (int run = 0; run < runs; ++run) {
            printStock(format, printProcedure);
            const std::vector<std::string> printed = exportedLines();
            ASSERT_TRUE(committed.contains(printed)) << "run " << run << " printed a state never committed:\n"
                                                     << ::testing::PrintToString(printed);
        }
        EXPECT_GT(poster.stop(), 0);
        user.expectDone();
    }
};

TEST_F(StockReportsMomentTest, TheValuationPrintsOneCommittedStateWhileAnotherStationPosts) {
    printEachRunAtOneMoment("IN Value", PrintINValuation);
}

TEST_F(StockReportsMomentTest, TheStockStatusPrintsOneCommittedStateWhileAnotherStationPosts) {
    printEachRunAtOneMoment("IN Stock", PrintINStockStatus);
}

}  // namespace
}  // namespace krv::test
