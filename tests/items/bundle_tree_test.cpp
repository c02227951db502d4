/*
 * Tests the bundle explosion of the item held in the INMaster buffer. BUILDSOURCEQ fills SQ with
 * one row per member down the tree, plus BundleTotal, and each test compares these. Each SQ row
 * carries its quantity, its unit price and its extended price. BUILDDISPLAYQ derives the shown
 * rows in DQ from each SQ row's expanded flag. Every test seeds tables through the fixtures inside
 * a fresh TempDataFolder, runs explode, and reads SQ, DQ and BundleTotal back under
 * lockBundleQueues. The helpers flatten rows into strings, so that a whole tree is checked with
 * one expectation.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frame/row_striping.h"
#include "items/bundle_tree.h"
#include "items/preferred_vendor.h"
#include "records/globals.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/support/raw_sql.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using test::addComponent;
using test::addTypedItem;
using test::addVendor;
using test::addVendorLine;

// A figure to `places`, or "overflow" when it overflowed.
std::string figure(const Decimal& value, int places) { return value.overflow() ? "overflow" : value.toString(places); }

// "level path qty unitprice extended" of every SQ row, in SQ order.
std::vector<std::string> sourceRows() {
    // Each row's path joins levelItem for levels 1 to SQLEVEL with "/", so a level-3 row under B1
    // and B2 reads "B1/B2/B3". Quantity is shown to 2 places, unit price to 4 and extended price
    // to 2.
    std::vector<std::string> rows;
    // The lock is held for the whole loop, so the rows read all come from one state of the queues.
    auto bundles = lockBundleQueues();
    for (const SQRow& row : bundles->SQ.rows()) {
        std::string path;
        for (int level = 1; level <= row.SQLEVEL; ++level) path += (level > 1 ? "/" : "") + levelItem(row, level).clipped();
        rows.push_back(std::to_string(row.SQLEVEL) + " " + path + " " + figure(row.SQQUANTITY.get(), 2) + " " +
                       figure(row.SQUNITPRICE.get(), 4) + " " + figure(row.SQEXTENDEDPRICE.get(), 2));
    }
    return rows;
}

std::vector<std::string> shownDescriptions() {
    std::vector<std::string> rows;
    auto bundles = lockBundleQueues();
    // Descriptions keep their indentation and the "-" or "+" marker, so the expected strings also
    // check nesting and the expanded state.
    for (const DQRow& row : bundles->DQ.rows()) rows.push_back(row.DQDESCRIPTION.clipped());
    return rows;
}

// The temporary lock is released at the end of the full expression, before the caller locks again.
std::string bundleTotal() { return figure(lockBundleQueues()->BundleTotal.get(), 2); }

// The item must sit in the INM buffer before BUILDSOURCEQ runs. GLOBALREPORTLIMIT carries the
// expanded state; only its low byte counts, so 0x101 acts as 1.
void explode(const char* item, int expanded = 1) {
    test::loadItem(item);
    GLO.GLOBALREPORTLIMIT = static_cast<std::uint16_t>(expanded);
    BUILDSOURCEQ();
}

// B is priceless, so it takes its members' sum. X's row has quantity 2×3=6, and 6×5.00 gives
// 30.00. B's unit price is then 30/2=15. The total adds only level-1 rows, so it is 30.00, not
// 60.00.
TEST(BundleTree, PricelessBundleTakesItsMembersSumAndTheTotalCountsItOnce) {
    test::TempDataFolder folder;
    addTypedItem("KIT", "Kit", 'B');
    addTypedItem("B", "Box of parts", 'B');
    addTypedItem("X", "Part X", 'N', "5.00");
    addComponent("KIT", "B", 2);
    addComponent("B", "X", 3);

    explode("KIT");

    EXPECT_EQ(sourceRows(), (std::vector<std::string>{"1 B 2.00 15.0000 30.00", "2 B/X 6.00 5.0000 30.00"}));
    EXPECT_EQ(bundleTotal(), "30.00");
    // "-" marks an expanded bundle. A plain part has no marker, only deeper indentation.
    EXPECT_EQ(shownDescriptions(), (std::vector<std::string>{"-   (B) Box of parts", "        (X) Part X"}));
    EXPECT_EQ(INM.ItemID.clipped(), "KIT");  // the caller's item stays in its buffer
}

// Down the B1 chain, quantities multiply: 1, 2, 6, then 24 for X. At 1.25 that gives 30.00, which
// rolls back up as 30/6=5, 30/2=15 and 30/1=30. P keeps its own 7 over its members' 125.00. ASM,
// of type 'A', is one row at 2. Level-1 rows come out in item-id order (ASM, B1, P), not in the
// order they were added.
TEST(BundleTree, RollUpClimbsFromLevelFourAndAPricedBundleKeepsItsPrice) {
    test::TempDataFolder folder;
    addTypedItem("TOP", "Top", 'B');
    addTypedItem("B1", "One", 'B');
    addTypedItem("B2", "Two", 'B');
    addTypedItem("B3", "Three", 'B');
    addTypedItem("P", "Priced", 'B', "7");
    addTypedItem("ASM", "Assembly", 'A', "2");
    addTypedItem("X", "Part", 'N', "1.25");
    addComponent("TOP", "B1", 1);
    addComponent("B1", "B2", 2);
    addComponent("B2", "B3", 3);
    addComponent("B3", "X", 4);
    addComponent("TOP", "P", 1);
    addComponent("P", "X", 100);
    addComponent("TOP", "ASM", 1);
    addComponent("ASM", "X", 100);  // an assembly is one priced row, never exploded

    explode("TOP");

    EXPECT_EQ(sourceRows(), (std::vector<std::string>{
                                "1 ASM 1.00 2.0000 2.00",
                                "1 B1 1.00 30.0000 30.00",
                                "2 B1/B2 2.00 15.0000 30.00",
                                "3 B1/B2/B3 6.00 5.0000 30.00",
                                "4 B1/B2/B3/X 24.00 1.2500 30.00",
                                "1 P 1.00 7.0000 7.00",
                                "2 P/X 100.00 1.2500 125.00",
                            }));
    // The total is 2 + 30 + 7 = 39.00. It counts P's own price, never its members' 125.00.
    EXPECT_EQ(bundleTotal(), "39.00");
}

// A default price too wide for its field reads back as an overflow: the bundle keeps it as its
// price, never rolls its members' sum up over it, and the overflow reaches its parent's sum,
// the total and the rows shown.
TEST(BundleTree, AnOverflowedBundlePriceIsCarriedAsAnOverflowNeverAsNone) {
    // KIT→TOP→B→X and KIT→Y. B's price overflows, so the roll-up takes it in place of X's 30.00.
    // TOP, being priceless, inherits the overflow. The total overflows even though Y alone would
    // add 2.00.
    test::TempDataFolder folder;
    addTypedItem("KIT", "Kit", 'B');
    addTypedItem("TOP", "Top", 'B');
    addTypedItem("B", "Box of parts", 'B');
    addTypedItem("X", "Part X", 'N', "5.00");
    addTypedItem("Y", "Part Y", 'N', "2.00");
    addComponent("KIT", "TOP", 1);
    addComponent("TOP", "B", 2);
    addComponent("B", "X", 3);
    addComponent("KIT", "Y", 1);
    // The price is written with raw SQL because the fixture parses it through Decimal::fromText
    // and would not store a value this wide.
    test::runSql(folder, "UPDATE INMaster SET DefaultPurchasePrice = '12345678901234567890' WHERE ItemID = 'B'");

    explode("KIT");

    EXPECT_EQ(sourceRows(), (std::vector<std::string>{"1 TOP 1.00 overflow overflow", "2 TOP/B 2.00 overflow overflow",
                                                      "3 TOP/B/X 6.00 5.0000 30.00", "1 Y 1.00 2.0000 2.00"}));
    EXPECT_EQ(bundleTotal(), "overflow");
    auto bundles = lockBundleQueues();
    // The first two shown rows are TOP and B. Each must carry the overflow in both its unit and
    // its extended price.
    ASSERT_EQ(bundles->DQ.records(), 4u);
    for (std::size_t shown : {0u, 1u}) {
        EXPECT_TRUE(bundles->DQ.rows()[shown].DQUNITPRICE.get().overflow()) << shown;
        EXPECT_TRUE(bundles->DQ.rows()[shown].DQEXTENDEDPRICE.get().overflow()) << shown;
    }
}

// B is taken 0 times, so it and its members have quantity 0. B's unit price becomes 0.0000 rather
// than a division by zero. EMPTY has no members and prices at 0. X's 1.234 is cut to 1.23 before
// pricing, so its extended price is 1.23×5=6.15, not 6.17.
TEST(BundleTree, QuantitiesAreCarriedToTwoPlacesAndAZeroQuantityBundleHasNoUnitPrice) {
    test::TempDataFolder folder;
    addTypedItem("KIT", "Kit", 'B');
    addTypedItem("EMPTY", "Nothing inside", 'B');
    addTypedItem("B", "Box", 'B');
    addTypedItem("X", "Part", 'N', "5");
    addComponent("KIT", "B", 0);
    addComponent("B", "X", 3);
    addComponent("KIT", "X", 1.234);
    addComponent("KIT", "EMPTY", 1);

    explode("KIT");

    EXPECT_EQ(sourceRows(), (std::vector<std::string>{"1 B 0.00 0.0000 0.00", "2 B/X 0.00 5.0000 0.00",
                                                      "1 EMPTY 1.00 0.0000 0.00", "1 X 1.23 5.0000 6.15"}));
    EXPECT_EQ(bundleTotal(), "6.15");
}

// Only a bundle ('B') gets SQ rows. For 'A' and 'N' items, SQ, DQ and the total are left empty. AQ
// still holds both INAsmbly rows after every run.
TEST(BundleTree, OnlyABundleIsExplodedButTheComponentCacheIsAlwaysRebuilt) {
    test::TempDataFolder folder;
    addTypedItem("KIT", "Kit", 'B');
    addTypedItem("ASM", "Assembly", 'A');
    addTypedItem("X", "Part", 'N', "5");
    addComponent("KIT", "X", 1);
    addComponent("ASM", "X", 2);
    // Exploding KIT first fills SQ, so the empty results below show that each later run cleared
    // the previous tree.
    explode("KIT");
    ASSERT_EQ(sourceRows().size(), 1u);

    for (const char* item : {"ASM", "X"}) {
        explode(item);
        EXPECT_TRUE(sourceRows().empty()) << item;
        EXPECT_TRUE(shownDescriptions().empty()) << item;
        EXPECT_EQ(bundleTotal(), "0.00") << item;
        EXPECT_EQ(lockBundleQueues()->AQ.records(), 2u) << item;
    }
}

// GHOST has no INMaster row. Its SQ row must show only "(GHOST)" with zero values, not A's vendor
// 7, CAT-A or price, which sit in the shared buffers from the row before.
TEST(BundleTree, AMissingMemberGetsABlankRowNotThePreviousMembersValues) {
    test::TempDataFolder folder;
    addVendor(7, "Acme Supply");
    addTypedItem("KIT", "Kit", 'B');
    addTypedItem("A", "Real bundle", 'B', "9");
    addVendorLine("A", 7, 1, "8.50", "CAT-A");
    addComponent("KIT", "A", 1);
    addComponent("KIT", "GHOST", 2);  // no such item any more

    explode("KIT");

    auto bundles = lockBundleQueues();
    ASSERT_EQ(bundles->SQ.records(), 2u);
    const SQRow& ghost = bundles->SQ.rows()[1];
    EXPECT_EQ(ghost.SQDESC.clipped(), "(GHOST)");
    EXPECT_EQ(ghost.SQISBUNDLE, 0);
    EXPECT_TRUE(ghost.SQUNITPRICE.get().isZero());
    EXPECT_EQ(ghost.SQVENDORID, 0u);
    EXPECT_TRUE(ghost.SQVENDORNAME.blank());
    EXPECT_TRUE(ghost.SQVENDORCATALOG.blank());
    EXPECT_EQ(bundles->SQ.rows()[0].SQVENDORNAME.clipped(), "Acme Supply");
}

// The line with the lowest priority value wins, and the first such line wins a tie. A winning line
// with vendor 0, or no line at all, leaves the item's default 9.12345, shown as 9.1235, with no
// vendor. A vendor not on file keeps its id and catalog but has a blank name. The last case picks
// vendor 7 by its priority-0 line, but price and catalog come from vendor 7's first line: 4 and
// A7.
TEST(BundleTree, PreferredVendorIsTheFirstLineOfTheLowestPriority) {
    struct Line {
        unsigned vendor;
        unsigned priority;
        const char* price;
        const char* catalog;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        const char* price;
        unsigned vendor;
        const char* name;
        const char* catalog;
    };
    const std::vector<Case> cases = {
        {"equal priorities: the first wins", {{7, 2, "4", "A7"}, {8, 2, "3", "A8"}}, "4.0000", 7, "Acme", "A7"},
        {"priority 0 is the most preferred", {{7, 1, "4", "A7"}, {8, 0, "3", "A8"}}, "3.0000", 8, "Best", "A8"},
        {"a preferred line without a vendor", {{0, 0, "1", "NONE"}, {8, 5, "3", "A8"}}, "9.1235", 0, "", ""},
        {"no lines", {}, "9.1235", 0, "", ""},
        {"a vendor not on file", {{99, 1, "2.5", "Z"}}, "2.5000", 99, "", "Z"},
        {"the vendor's first line gives the price",
         {{7, 2, "4", "A7"}, {8, 1, "3", "A8"}, {7, 0, "5", "B7"}},
         "4.0000",
         7,
         "Acme",
         "A7"},
    };
    for (const Case& c : cases) {
        test::TempDataFolder folder;
        addVendor(7, "Acme");
        addVendor(8, "Best");
        addTypedItem("M", "Member", 'N', "9.12345");
        // Lines for L and N are added before and after M's, so a walk by item id that runs past
        // M's lines would pick one of them up.
        addVendorLine("L", 8, 0, "1", "BEFORE");  // the neighbours' lines are not the item's
        for (const Line& line : c.lines) addVendorLine("M", line.vendor, line.priority, line.price, line.catalog);
        addVendorLine("N", 7, 0, "2", "AFTER");
        AccessINMaster.Open();
        INM.ItemID = "M";
        ASSERT_TRUE(AccessINMaster.Fetch(INM.KeyItemID).found());
        AccessINMaster.Close();
        // readAll loads the choices for every item at once, and PreferredVendor looks up one item;
        // both must give the same answer in each case.
        PreferredVendors everyItem;
        ASSERT_FALSE(everyItem.readAll().failed()) << c.what;
        ReadStatus read;
        const VendorChoice one = PreferredVendor(INM, read);
        ASSERT_FALSE(read.failed()) << c.what;

        for (const VendorChoice& choice : {one, everyItem.of(INM)}) {
            EXPECT_EQ(choice.price.get().toString(4), c.price) << c.what;
            EXPECT_EQ(choice.vendorId, c.vendor) << c.what;
            EXPECT_EQ(choice.vendorName.clipped(), c.name) << c.what;
            EXPECT_EQ(choice.catalog.clipped(), c.catalog) << c.what;
        }
    }
}

// A member, vendor line or vendor that cannot be read is never priced as missing: the
// explosion answers the failed read with its file and leaves no tree.
TEST(BundleTree, AReadThatFailsLeavesNoTreeAndNamesItsFile) {
    // Each case drops a column that one reader needs. The explosion must then fail naming that
    // file, with a code other than recordNotFound, and leave SQ and AQ empty.
    struct Case {
        const char* table;
        const char* breaking;
    };
    const Case cases[] = {{"INVendor", "ALTER TABLE INVendor DROP COLUMN Catalog"},
                          {"APVendor", "ALTER TABLE APVendor DROP COLUMN VendorName"},
                          {"INMaster", "ALTER TABLE INMaster DROP COLUMN AssemblyType"},
                          {"INAsmbly", "ALTER TABLE INAsmbly DROP COLUMN Quantity"}};
    for (const Case& c : cases) {
        test::TempDataFolder folder;
        addVendor(7, "Acme");
        addTypedItem("KIT", "Kit", 'B');
        addTypedItem("X", "Part X", 'N', "5.00");
        addComponent("KIT", "X", 3);
        addVendorLine("X", 7, 0, "4", "A7");
        // The item is loaded before the schema is broken, so the INMaster case fails inside the
        // explosion rather than here.
        test::loadItem("KIT");
        test::runSql(folder, c.breaking);

        auto bundles = lockBundleQueues();
        // explodeItem is called on the already-locked queues, so its ReadStatus can be checked
        // directly.
        const ReadStatus read = explodeItem(*bundles);
        ASSERT_TRUE(read.failed()) << c.table;
        EXPECT_EQ(read.failure().fileName, c.table);
        EXPECT_NE(read.failure().code, errors::recordNotFound) << c.table;
        EXPECT_TRUE(bundles->SQ.rows().empty()) << c.table;
        EXPECT_TRUE(bundles->AQ.rows().empty()) << c.table;
    }
}

// A bundle that contains itself is followed down to five levels, then stops. Since nothing in the
// loop has a price, every row is 0.
TEST(BundleTree, ABundleThatContainsItselfStopsAtTheFifthLevel) {
    test::TempDataFolder folder;
    addTypedItem("LOOP", "Loop", 'B');
    addComponent("LOOP", "LOOP", 1);

    explode("LOOP");

    EXPECT_EQ(sourceRows(), (std::vector<std::string>{
                                "1 LOOP 1.00 0.0000 0.00", "2 LOOP/LOOP 1.00 0.0000 0.00",
                                "3 LOOP/LOOP/LOOP 1.00 0.0000 0.00", "4 LOOP/LOOP/LOOP/LOOP 1.00 0.0000 0.00",
                                "5 LOOP/LOOP/LOOP/LOOP/LOOP 1.00 0.0000 0.00"}));
}

// The tree is TOP→B1→B2→B3→X, with further X lines under B1 and under TOP, so an open tree shows
// six rows. The folder member is built with the fixture, before SetUp, so SetUp's rows go into it.
class ContractedTree : public ::testing::Test {
protected:
    void SetUp() override {
        addTypedItem("TOP", "Top", 'B');
        addTypedItem("B1", "One", 'B');
        addTypedItem("B2", "Two", 'B');
        addTypedItem("B3", "Three", 'B');
        addTypedItem("X", "Part", 'N', "1");
        addComponent("TOP", "B1", 1);
        addComponent("B1", "B2", 1);
        addComponent("B2", "B3", 1);
        addComponent("B3", "X", 1);
        addComponent("B1", "X", 1);
        addComponent("TOP", "X", 1);
    }

    // Sets the expanded state of the SQ row shown at `shownRow` and rebuilds the display.
    static void setExpanded(std::size_t shownRow, std::uint8_t expanded) {
        // A shown row links to its source through DQSQRECORDID. The SQ row is fetched by that
        // record id, its flag is changed and put back, and DQ is rebuilt from it.
        auto bundles = lockBundleQueues();
        bundles->DQ.get(shownRow);
        bundles->SQ.buffer().SQRECORDID = bundles->DQ.buffer().DQSQRECORDID;
        ASSERT_TRUE(bundles->SQ.get(SortOrder<SQRow>{ascending(&SQRow::SQRECORDID)}));
        bundles->SQ.buffer().SQEXPANDED = expanded;
        bundles->SQ.put();
        BUILDDISPLAYQ();
    }

    test::TempDataFolder folder;
};

TEST_F(ContractedTree, ContractingALevelTwoRowHidesItsSubtreeAndExpandingItRestoresEachRowsState) {
    explode("TOP", 1);
    const std::vector<std::string> full = {"-   (B1) One",
                                           "    -   (B2) Two",
                                           "        -   (B3) Three",
                                           "                (X) Part",
                                           "        (X) Part",
                                           "    (X) Part"};
    ASSERT_EQ(shownDescriptions(), full);

    // After B2 is contracted, B3's row is hidden. Re-expanding B2 must still show B3 contracted,
    // with a "+".
    setExpanded(3, 0);  // B3 first, so that its state must survive B2's contraction
    setExpanded(2, 0);
    EXPECT_EQ(shownDescriptions(), (std::vector<std::string>{"-   (B1) One", "    +  (B2) Two", "        (X) Part",
                                                             "    (X) Part"}));

    setExpanded(2, 1);
    EXPECT_EQ(shownDescriptions(), (std::vector<std::string>{"-   (B1) One", "    -   (B2) Two",
                                                             "        +  (B3) Three", "        (X) Part",
                                                             "    (X) Part"}));
}

TEST_F(ContractedTree, OnlyAnExpandFlagOfOneShowsTheTreeOpen) {
    // With flags 0 and 2, only the level-1 rows B1 and X are shown.
    for (int flag : {0, 2, 0x101}) {  // the low byte counts: 0x101 is 1
        explode("TOP", flag);
        EXPECT_EQ(shownDescriptions().size(), flag == 0x101 ? 6u : 2u) << flag;
    }
}

// Odd shown rows get defaultColour and even rows get buttonFaceColour as their normal background
// (NBG). Every other colour in every column stays at its default.
TEST_F(ContractedTree, ShownRowsAreStripedOnTheirNormalBackgroundOnly) {
    explode("TOP", 1);
    auto bundles = lockBundleQueues();
    ASSERT_EQ(bundles->DQ.records(), 6u);
    for (std::size_t n = 1; n <= 6; ++n) {
        const DQRow& row = bundles->DQ.rows()[n - 1];
        DQColours expected{.NBG = n % 2 == 1 ? defaultColour : buttonFaceColour};
        for (const DQColours& colours : {row.DQDESCRIPTION_COLOURS, row.DQQUANTITY_COLOURS, row.DQUNITNAME_COLOURS,
                                         row.DQUNITPRICE_COLOURS, row.DQEXTENDEDPRICE_COLOURS})
            EXPECT_EQ(colours, expected) << "row " << n;
    }
}

// BIG builds five rows totalling 5.00; SMALL builds one row of quantity 2 totalling 2.00. Under
// the lock, a reader must see one of these whole states or the empty one, never SQ, DQ and the
// total from different builds.
TEST(BundleTree, ConcurrentBuildsAndReadersNeverSeeHalfATree) {
    test::TempDataFolder folder;
    addTypedItem("BIG", "Big", 'B');
    addTypedItem("SMALL", "Small", 'B');
    addTypedItem("X", "Part", 'N', "1");
    for (int i = 0; i < 5; ++i) addComponent("BIG", "X", 1);
    addComponent("SMALL", "X", 2);

    std::atomic<bool> torn{false};
    auto builder = [&](const char* item) {
        // Each builder thread points at the test's temporary folder before it touches any file.
        folder.useOnThisThread();
        for (int round = 0; round < 30; ++round) explode(item);
    };
    auto reader = [&] {
        for (int round = 0; round < 300; ++round) {
            auto bundles = lockBundleQueues();
            std::size_t rows = bundles->SQ.records();
            std::string total = bundles->BundleTotal.get().toString(2);
            bool whole = (rows == 0 && bundles->DQ.records() == 0) ||
                         (rows == 5 && bundles->DQ.records() == 5 && total == "5.00") ||
                         (rows == 1 && bundles->DQ.records() == 1 && total == "2.00");
            if (!whole) torn = true;
        }
    };
    {
        // The queues are emptied first, so the starting state is the empty one the reader accepts.
        // The block releases the lock before the threads start.
        auto bundles = lockBundleQueues();
        bundles->SQ.free();
        bundles->DQ.free();
        bundles->BundleTotal = Decimal();
    }
    std::thread big(builder, "BIG"), small(builder, "SMALL"), watch(reader);
    big.join();
    small.join();
    watch.join();
    EXPECT_FALSE(torn);
}

}  // namespace
}  // namespace krv
