/*
 * Exercises the item rule helpers on in-memory records. It covers how a blank assembly type is
 * read and settled, and how the default pick method follows serial tracking and then the costing
 * method. It also covers how the exempt flag turns off quantity tracking and the inventory
 * account, and how the listed on-hand is worked out. The last test reads the listed selling price
 * from price rows in a temporary data folder.
 */
#include <gtest/gtest.h>

#include "items/item_rules.h"
#include "records/file_managers.h"
#include "tests/items/item_fixtures.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

TEST(ItemRules, BlankAssemblyTypeCountsAndIsSavedAsNone) {
    struct Case {
        const char* stored;
        char counts;
    };
    // A single blank counts as 'N', and settling stores 'N' in its place; 'N', 'A' and 'B' pass
    // through as they are.
    for (const Case& c : {Case{" ", 'N'}, Case{"N", 'N'}, Case{"A", 'A'}, Case{"B", 'B'}}) {
        INMasterRecord item;
        item.AssemblyType = c.stored;
        EXPECT_EQ(itemAssemblyType(item), c.counts) << "stored '" << c.stored << "'";
        settleAssemblyType(item);
        EXPECT_EQ(item.AssemblyType.clipped(), std::string(1, c.counts));
    }
}

TEST(ItemRules, PickMethodFollowsSerialTrackingThenCostingMethod) {
    struct Case {
        bool serialized;
        char costing;
        const char* method;
    };
    // Serialized items get Serialized whatever the costing. Otherwise only 'F' gives FIFO, and
    // every other letter shown, blank included, gives LIFO.
    for (const Case& c : {Case{true, 'F', "Serialized"}, Case{true, 'L', "Serialized"}, Case{false, 'F', "FIFO"},
                          Case{false, 'L', "LIFO"}, Case{false, 'S', "LIFO"}, Case{false, 'A', "LIFO"},
                          Case{false, 'C', "LIFO"}, Case{false, ' ', "LIFO"}}) {
        INMasterRecord item;
        item.Serialized = c.serialized ? 1 : 0;
        // Starting from Serialized shows that an unserialized item has its method replaced, not
        // left as it was.
        item.DefaultPickMethod = "Serialized";
        settlePickMethod(item, storedAs<CostingMethod>(c.costing));
        EXPECT_EQ(item.DefaultPickMethod.clipped(), c.method) << c.serialized << " " << c.costing;
    }
}

TEST(ItemRules, ExemptItemsAreNotTrackedAndNeedNoInventoryAccount) {
    INMasterRecord item;
    EXPECT_TRUE(quantityTracked(item));
    EXPECT_TRUE(inventoryAccountRequired(item));
    item.Exempt = 1;
    EXPECT_FALSE(quantityTracked(item));
    EXPECT_FALSE(inventoryAccountRequired(item));
}

TEST(ItemRules, ListedOnHandIsLessTheDeductionAndMayGoNegative) {
    INMasterRecord item;
    item.OnHand = Decimal::fromText("10.5");
    item.OnHandDeduction = Decimal::fromText("12.25");
    // 10.5 less 12.25 is -1.75, so the result is not held at zero.
    EXPECT_EQ(listedOnHand(item), Decimal::fromText("-1.75"));
    EXPECT_EQ(item.OnHand.get(), Decimal::fromText("10.5"));   // nothing stored
}

TEST(ItemRules, ListedSellingPriceIsTheFirstLevelOneRow) {
    test::TempDataFolder folder;
    test::addPrice("BOLT", 2, "9.5");
    test::addPrice("BOLT", 1, "1.25");
    test::addPrice("BOLT", 1, "7");   // a second level-1 row is never read
    test::addPrice("NUT", 2, "3");
    ReadStatus read;
    EXPECT_EQ(listedSellingPrice("BOLT", read), Decimal::fromText("1.25"));
    EXPECT_EQ(listedSellingPrice("NUT", read), Decimal());     // no level-1 row
    EXPECT_EQ(listedSellingPrice("WASHER", read), Decimal());  // no row at all
    // A missing level-1 row and a missing item both give a zero Decimal without marking the read
    // as failed.
    EXPECT_FALSE(read.failed());
}

}  // namespace
}  // namespace krv
