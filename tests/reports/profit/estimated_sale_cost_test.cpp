#include "reports/profit/estimated_sale_cost.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

INMasterRecord itemCosting(double average, double standard, const char* last) {
    INMasterRecord item{};
    item.AverageCost = average;
    item.StandardCost = standard;
    item.LastCost = Decimal::fromText(last);
    return item;
}

struct CostCase {
    const char* stored;
    char method;
    const char* unitCost;
    bool estimated;
};

// A cost kept on the line wins whatever the method, negative too; without one the method
// picks the item's cost: average, standard, or the last cost for every other code.
TEST(EstimatedSaleCost, TakesTheLinesCostOrTheItemsCostUnderTheMethod) {
    const INMasterRecord item = itemCosting(4.123456, 3.5, "6.25");
    for (const CostCase& c :
         {CostCase{"7.5", 'A', "7.5000", false}, CostCase{"-2", 'S', "-2.0000", false},
          CostCase{"0", 'A', "4.1235", true}, CostCase{"0", 'S', "3.5000", true}, CostCase{"0", 'F', "6.2500", true},
          CostCase{"0", 'L', "6.2500", true}, CostCase{"0", 'C', "6.2500", true}, CostCase{"0", ' ', "6.2500", true},
          CostCase{"0", 'X', "6.2500", true}}) {
        const SaleCost cost = EstimatedSaleCost(Decimal::fromText(c.stored), storedAs<CostingMethod>(c.method), item);
        EXPECT_EQ(cost.unitCost.toString(4), c.unitCost) << c.stored << " under " << c.method;
        EXPECT_EQ(cost.estimated, c.estimated) << c.stored << " under " << c.method;
    }
}

TEST(EstimatedSaleCost, AnItemCostOfZeroStaysZeroAndMarked) {
    const SaleCost cost = EstimatedSaleCost(Decimal(), CostingMethod::Average, itemCosting(0, 9, "9"));
    EXPECT_TRUE(cost.unitCost.isZero()) << "no fallback to another cost";
    EXPECT_TRUE(cost.estimated);
}

}  // namespace
}  // namespace krv
