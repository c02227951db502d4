/*
 * Runs LotAverageCost, which returns a quantity, a value and an average, and PlainLotAverageCost,
 * which returns only an average, over the same CostLot lists. The cases cover empty, closed,
 * over-used, flagged and cancelling lots, rounding to cents, sums past two billion and overflowed
 * fields. A fixture then fills stock files and checks that readItemLots gathers one item's lots
 * into the same average.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/costing/lot_average_cost.h"
#include "tests/support/stock_fixtures.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

// Builds a lot from text quantities. Used and remaining default to "0", and the cases show that a
// remaining of zero is not taken as stored, so lot("4", 5.0) still counts 4 at 5.00.
CostLot lot(const char* quantity, double unitCost, const char* used = "0", const char* remaining = "0",
            std::int16_t flag = 0) {
    return {.quantity = Decimal::fromText(quantity),
            .quantityUsed = Decimal::fromText(used),
            .quantityRemaining = Decimal::fromText(remaining),
            .unitCost = unitCost,
            .lotFlag = flag};
}

// In the flagged case the valuation drops the lot, giving 10 at 6.00 = 60 and an average of 6. The
// plain form counts that lot as 0 less 3 used, so (−15 + 60) / 7 = 6.4286. With a remaining of "2"
// stored, the valuation takes 12 and 70 instead, which gives 5.8333.
TEST(LotAverageCost, BothFormsSideBySide) {
    struct Case {
        const char* name;
        std::vector<CostLot> lots;
        const char* quantity;   // the valuation form's sums and average
        const char* value;
        const char* average;
        const char* plain;      // the plain form's average
    } cases[] = {
        {"four at 5.00 and ten at 6.00", {lot("4", 5.0), lot("10", 6.0)}, "14", "80", "5.7143", "5.7143"},
        {"no lots", {}, "0", "0", "0", "0"},
        {"a closed lot counts with nothing left", {lot("4", 5.0, "4"), lot("2", 7.0)}, "2", "14", "7", "7"},
        {"an over-used lot counts below zero", {lot("4", 5.0, "6"), lot("10", 6.0)}, "8", "50", "6.25", "6.25"},
        {"no quantity, some used and the flag set: left out of the valuation only",
         {lot("0", 5.0, "3", "0", 1), lot("10", 6.0)},
         "10",
         "60",
         "6",
         "6.4286"},
        {"the same lot without the flag counts with -3",
         {lot("0", 5.0, "3"), lot("10", 6.0)},
         "7",
         "45",
         "6.4286",
         "6.4286"},
        {"a stored remaining quantity wins over quantity less used in the valuation",
         {lot("0", 5.0, "3", "2"), lot("10", 6.0)},
         "12",
         "70",
         "5.8333",
         "6.4286"},
        {"remaining quantities that cancel out give no average", {lot("5", 5.0), lot("-5", 9.0)}, "0", "-20", "0", "0"},
        {"tenths that cancel out give no average, never a binary remainder",
         {lot("0.1", 4.0), lot("0.2", 5.0), lot("0", 6.0, "0.3")},
         "0",
         "-0.4",
         "0",
         "0"},
        {"the valuation rounds to cents after every lot",
         {lot("1", 0.333), lot("1", 0.333), lot("1", 0.333)},
         "3",
         "0.99",
         "0.33",
         "0.333"},
    };
    for (const Case& c : cases) {
        const LotCost cost = LotAverageCost(c.lots);
        EXPECT_EQ(cost.quantity.toString(), c.quantity) << c.name;
        EXPECT_EQ(cost.value.toString(), c.value) << c.name;
        EXPECT_EQ(cost.average.toString(), c.average) << c.name;
        // In the rounding case the forms part: the valuation takes each 0.333 lot as 0.33, so 0.99
        // / 3 = 0.33, while the plain average stays 0.333.
        EXPECT_EQ(PlainLotAverageCost(c.lots).toString(), c.plain) << c.name;
    }
}

TEST(LotAverageCost, SumsStayWideBeyondTheOldFieldWidths) {
    // 2,000,000,000 at 1.25: a value of 2,500,000,000.00, wider than eleven digits with two places.
    const std::vector<CostLot> lots{lot("1000000000", 1.25), lot("1000000000", 1.25)};
    const LotCost cost = LotAverageCost(lots);
    EXPECT_EQ(cost.value.toString(2), "2500000000.00");
    EXPECT_EQ(cost.quantity.toString(), "2000000000");
    EXPECT_EQ(cost.average.toString(), "1.25");
}

// A lot quantity too wide for its field reads as an overflow: neither form takes it for zero.
TEST(LotAverageCost, AnOverflowedQuantityLeavesTheAverageUnknown) {
    std::vector<std::vector<CostLot>> cases{
        {lot("4", 5.0), lot("10", 6.0)},
        {lot("4", 5.0), lot("0", 6.0, "1", "0", 1)},
    };
    // The second case overflows the quantity of a flagged zero lot, a lot the valuation otherwise
    // leaves out, and the overflow still reaches all three sums.
    cases[0][1].quantityRemaining = Decimal::overflowed();  // a lot whose remaining quantity is too wide
    cases[1][1].quantity = Decimal::overflowed();           // one whose quantity is
    for (const std::vector<CostLot>& lots : cases) {
        const LotCost cost = LotAverageCost(lots);
        EXPECT_TRUE(cost.quantity.overflow());
        EXPECT_TRUE(cost.value.overflow());
        EXPECT_TRUE(cost.average.overflow());
    }
    EXPECT_TRUE(PlainLotAverageCost(cases[1]).overflow());
}

class ItemLotsOnFile : public ::testing::Test {
protected:
    // folder is a member, so it is built before this body runs, and openStockFiles opens the files
    // only after the temporary folder exists.
    ItemLotsOnFile() { openStockFiles(); }
    TempDataFolder folder;
};

TEST_F(ItemLotsOnFile, ReadsTheItemsLotsOfEveryPlaceAndNoOthers) {
    addLot({"BOLT", 79200, "10", 6.0, "0", 0, "TRUCK", "B2"});
    addLot({"BOLS", 79100, "1", 99.0});
    addLot({"BOLT", 79100, "4", 5.0});
    addLot({"BOLTX", 79100, "1", 99.0});
    // The list starts with one lot. A size of 2 afterwards shows that readItemLots replaces the
    // list rather than appending to it. BOLS and BOLTX sort beside BOLT but are not read.
    std::vector<CostLot> lots{lot("1", 1.0)};
    ASSERT_EQ(readItemLots("BOLT", lots), 0);
    ASSERT_EQ(lots.size(), 2u);
    EXPECT_EQ(LotAverageCost(lots).average.toString(), "5.7143");
    ASSERT_EQ(readItemLots("NONE", lots), 0);
    EXPECT_TRUE(lots.empty()) << "the lots of an earlier item are not kept";
}

}  // namespace
}  // namespace krv::test
