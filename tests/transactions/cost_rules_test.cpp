#include <gtest/gtest.h>

#include "transactions/lines/cost_rules.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using CostRules = TransactionsTest;

constexpr long year2019 = 79000, year2021 = 79800, year2023 = 80500;

TEST_F(CostRules, MethodUnitCostByCostingMethod) {
    addItem("LOTS", 9.0, 7.0, "6.5");
    addLot({"LOTS", year2021, "10", 2.0});
    addLot({"LOTS", year2019, "10", 1.0, "10"});  // used up: never the cost, though oldest
    addLot({"LOTS", year2023, "10", 3.0, "10"});  // used up: never the cost, though newest
    addLot({"LOTS", year2023 - 1, "10", 4.0});
    addItem("AVGZERO", 9.0, 0.0);
    addItem("NOLOTS", 9.0, 7.0);
    struct Case {
        const char* item;
        char method;
        double cost;
    } cases[] = {
        {"LOTS", 'F', 4.0},      // the newest open lot
        {"LOTS", 'L', 2.0},      // the oldest open lot
        {"LOTS", 'S', 9.0},  {"LOTS", 'A', 7.0}, {"LOTS", 'C', 6.5},
        {"LOTS", 'X', 9.0},      // an unknown method falls to the standard cost
        {"AVGZERO", 'A', 9.0},   // an average of 0 falls to the standard cost
        {"NOLOTS", 'F', 9.0},    // no lot: the standard cost, not a previous item's lot cost
        {"NOLOTS", 'L', 9.0},
    };
    for (const Case& c : cases) {
        INMaster.clear();
        INM.ItemID = c.item;
        ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        EXPECT_DOUBLE_EQ(methodUnitCost(storedAs<CostingMethod>(c.method), INM), c.cost) << c.item << " " << c.method;
    }
}

TEST_F(CostRules, AppliedCostReplacesTheLinesAndValuesIt) {
    addItem("LOTS", 9.0);
    addLot({"LOTS", year2021, "10", 2.5});
    addItem("NOLOTS", 9.0);
    INTkDet.clear();
    INTD.Quantity = Decimal::fromText("3");
    INM.ItemID = "LOTS";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    applyMethodUnitCost(CostingMethod::Fifo, INM);
    EXPECT_DOUBLE_EQ(INTD.UnitCost, 2.5);
    EXPECT_EQ(Decimal(INTD.NetSalesPrice).toString(), "7.5");
    INM.ItemID = "NOLOTS";  // the line's item changes to one without lots
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    applyMethodUnitCost(CostingMethod::Fifo, INM);
    EXPECT_DOUBLE_EQ(INTD.UnitCost, 9.0);
    EXPECT_EQ(Decimal(INTD.NetSalesPrice).toString(), "27");
}

TEST(CountUnitCost, StandardUnderStandardCostingElseAverage) {
    INMasterRecord item;
    item.StandardCost = 4.12345;
    item.AverageCost = 3.5;
    EXPECT_EQ(countUnitCost(CostingMethod::Standard, item).toString(), "4.1235");
    EXPECT_EQ(countUnitCost(CostingMethod::Fifo, item).toString(), "3.5");
    EXPECT_EQ(countUnitCost(CostingMethod::Average, item).toString(), "3.5");
}

TEST(PurchaseUnitConversion, OrderQuantityInPurchaseUnits) {
    struct Case {
        const char* quantity;
        const char* purchaseUnit;
        const char* itemUnit;
        double factor;
        const char* ordered;
    } cases[] = {
        {"30", "BOX", "EA", 12, "3"},      // 2.5 boxes round up to 3
        {"24", "BOX", "EA", 12, "2"},      // exactly 2 boxes
        {"24.0001", "BOX", "EA", 12, "3"}, // a fraction of an item over 2 boxes asks for a third
        {"3.6", "CASE", "EA", 1.2, "3"},   // exactly 3 cases, though 3.6 / 1.2 leaves a binary remainder
        {"3", "HALF", "EA", 0.5, "6"},     // each purchase unit is half an item unit
        {"1", "THIRD", "EA", 1.0 / 3, "3"},
        {"7", "EA", "EA", 12, "7"},        // the same unit: no conversion
        {"7", "PAIR", "EA", 1, "7"},       // a factor of 1 orders the quantity as it is
        {"7", "BOX", "EA", 0, "0"},        // no usable factor
        {"7", "BOX", "EA", -2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(purchaseUnitConversion(Decimal::fromText(c.quantity), c.purchaseUnit, c.itemUnit, c.factor).toString(),
                  c.ordered)
            << c.quantity << " " << c.purchaseUnit << " F=" << c.factor;
}

}  // namespace
}  // namespace krv::test
