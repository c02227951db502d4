/*
 * Checks how consumeLots values a removal of stock from an item's purchase lots. The fixture opens
 * the stock files in a fresh data folder, each test adds lots with addLot, and unitCost turns a
 * quantity text and a costing-method letter into a cost per unit. The cases cover lot order by
 * method, used-up lots, quantities beyond the open lots, and a take callback that writes each
 * lot's share.
 */
#include <gtest/gtest.h>

#include "records/lot_consumption.h"
#include "tests/support/stock_fixtures.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

class LotConsumptionCost : public ::testing::Test {
protected:
    // The folder member is built before this body runs, so the stock files open inside it.
    LotConsumptionCost() { openStockFiles(); }

    double unitCost(const char* item, const char* quantity, char method) {
        const Decimal q = Decimal::fromText(quantity);
        LotConsumption taken = consumeLots(item, q, storedAs<CostingMethod>(method));
        EXPECT_EQ(taken.code, 0);
        // Divides by the requested quantity, not by what the lots covered: 4 at 5.00 against 10
        // gives 20 / 10 = 2.0.
        return taken.unitCost(q);
    }

    TempDataFolder folder;
};

TEST_F(LotConsumptionCost, ValuesARemovalFromTheLotsInTheMethodsOrder) {
    addLot({"BOLT", 79000, "3", 1.0, "3"});  // the oldest, used up: skipped
    addLot({"BOLT", 79100, "4", 5.0});
    addLot({"BOLT", 79200, "10", 6.0});
    addLot({"NUT", 79300, "50", 99.0});      // another item's lot is never reached
    // Under S, a quantity of 12 takes the 10 newest at 6.00, then 2 at 5.00, giving (60 + 10) /
    // 12.
    struct Case {
        const char* quantity;
        char method;
        double unitCost;
    } cases[] = {
        {"8", 'F', 5.5},   // 4 at 5.00, then 4 at 6.00
        {"8", 'S', 6.0},   // newest first under every method but FIFO
        {"8", 'L', 6.0},  {"8", 'A', 6.0}, {"8", 'C', 6.0},
        {"12", 'S', (10 * 6.0 + 2 * 5.0) / 12},
        {"20", 'F', (4 * 5.0 + 10 * 6.0) / 20},  // beyond the open lots costs nothing
        {"0", 'F', 0.0},   // a quantity of 0 has no cost
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(unitCost("BOLT", c.quantity, c.method), c.unitCost) << c.quantity << c.method;
    EXPECT_EQ(lotsOf("BOLT"), (std::vector<std::string>{"3 3 0 - 0", "4 0 0 - 0", "10 0 0 - 0"}))
        << "valuing writes nothing";
}

TEST_F(LotConsumptionCost, OnlyFourAtFiveAgainstTenGivesTwo) {
    addLot({"BOLT", 79100, "4", 5.0});
    EXPECT_DOUBLE_EQ(unitCost("BOLT", "10", 'F'), 2.0);
    EXPECT_DOUBLE_EQ(unitCost("NONE", "10", 'F'), 0.0);
}

TEST_F(LotConsumptionCost, ATakeSeesEachLotAndItsShareAndMayWriteIt) {
    addLot({"BOLT", 79100, "4", 5.0, "1"});
    addLot({"BOLT", 79200, "10", 6.0});
    std::vector<std::string> takes;
    // The first lot has 1 of its 4 used, so 8 splits as 3 at 5 and then 5 at 6.
    LotConsumption taken = consumeLots("BOLT", Decimal(8), CostingMethod::Fifo, [&](const Decimal& share) {
        takes.push_back(share.toString() + "@" + std::to_string(static_cast<int>(INPU.UnitCost)));
        INPU.QuantityUsed = Decimal(INPU.QuantityUsed) + share;
        return INPurch.put();
    });
    EXPECT_EQ(taken.code, 0);
    EXPECT_EQ(taken.covered.toString(), "8");
    EXPECT_EQ(takes, (std::vector<std::string>{"3@5", "5@6"}));
    EXPECT_EQ(lotsOf("BOLT"), (std::vector<std::string>{"4 4 0 - 0", "10 5 0 - 0"}));
}

}  // namespace
}  // namespace krv::test
