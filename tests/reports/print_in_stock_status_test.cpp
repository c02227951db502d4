/*
 * Checks the stock status report, which lists each stock row under its item and a totals line
 * after each item. The fixture seeds items and stock rows: stock for an item with no master
 * record, an inactive item, an item with no stock, a zero quantity and a negative one. Each test
 * stores a format of the "IN Stock" kind, with limits set by a lambda, and runs it through
 * printStock. It then reads the export, the preview text or the parameter rows. listed returns one
 * id per exported detail line, so an item with two stock rows appears twice.
 */
#include "reports/stock/print_in_stock_status.h"

#include "tests/reports/stock_reports_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// The report kind passed to addFormat for every format in these tests.
constexpr const char* stockStatus = "IN Stock";

class PrintINStockStatusTest : public StockReportsTest {
protected:
    // BOLT's master on hand of 99 differs from its stock rows of 5 and 2, which shows which one
    // the totals sum. BOXX has stock but no item. DRILL has no stock, only a location SHOP and bin
    // B2. GLUE holds 0, and tape holds -1 at ZONE, which sorts after TRUCK.
    PrintINStockStatusTest() {
        addItem({.id = "BOLT", .onHand = "99", .onOrder = "3", .category = "HARDWARE", .description = "Hex bolt"});
        addStock("BOLT", "TRUCK", "T1", "2");
        addStock("BOLT", "MAIN", "A1", "5");
        addStock("BOXX", "MAIN", "A1", "9");   // its item is gone
        addItem({.id = "CABLE", .onOrder = "1", .category = "ELECTRIC", .active = false});
        addStock("CABLE", "MAIN", "A1", "4");
        addItem({.id = "DRILL", .onHand = "7", .onOrder = "2", .category = "TOOLS"});
        changeItem("DRILL", [] { INM.Location = "SHOP"; INM.Bin = "B2"; });
        addItem({.id = "GLUE", .category = "HARDWARE"});
        addStock("GLUE", "MAIN", "A2", "0");
        addItem({.id = "tape", .category = "hardware"});
        addStock("tape", "ZONE", "Z1", "-1");
    }

    std::vector<std::string> listed(const std::function<void()>& fill) {
        printStock(addFormat(stockStatus, "Stock", fill), PrintINStockStatus);
        return exportedItems();
    }
};

TEST_F(PrintINStockStatusTest, PrintsEachStockRowAndATotalLinePerItem) {
    previewer.press(preview::PreviewButton::Export);
    printStock(addFormat(stockStatus, "All stock"), PrintINStockStatus);
    user.expectDone();
    EXPECT_THAT(exportRows(),
                testing::IsSupersetOf({"Stock Status Report", "\t\t\t\tUnit of\tQuantity\tQuantity\tTotal",
                                       "Item ID\tLocation\tArea\tDescription\tMeasure\tOn Hand\tOn Order\tQuantity"}));
    // Rows sort by item and then location, so MAIN precedes TRUCK. BOLT's on hand totals 5 + 2 = 7
    // from its stock rows, not the item's 99, and adding 3 on order gives 10. By default inactive
    // CABLE and stockless DRILL are absent.
    EXPECT_THAT(exportedLines(),
                ElementsAre("BOLT\tMAIN\tA1\tHex bolt\tEA\t5.0000", "BOLT\tTRUCK\tT1\tHex bolt\tEA\t2.0000",
                            "\t\t\tTotals for Item BOLT:\t\t7.0000\t3.0000\t10.0000",
                            // A stock row of an item that is gone says so and takes nothing of BOLT.
                            "BOXX\tMAIN\tA1\tNo Master Record Found\t\t9.0000",
                            "\t\t\tTotals for Item BOXX:\t\t9.0000\t0.0000\t9.0000",
                            "GLUE\tMAIN\tA2\tGLUE\tEA\t0.0000",
                            "\t\t\tTotals for Item GLUE:\t\t0.0000\t0.0000\t0.0000",
                            "tape\tZONE\tZ1\ttape\tEA\t-1.0000",
                            "\t\t\tTotals for Item tape:\t\t-1.0000\t0.0000\t-1.0000"));
    EXPECT_THAT(exportRows(), testing::IsSupersetOf({"Report Parameters:", "Inventory > Reports > Inventory Stock Status",
                                                     "Report Title: All stock", "Inactive Items Excluded"}));
    const std::string pages = previewedText();
    for (const char* shown : {"Stock Status Report", "Korvale Test Co", "Hex bolt", "No Master Record Found",
                              "Totals for Item GLUE: 0.0000 0.0000 0.0000"})
        EXPECT_THAT(pages, HasSubstr(shown));
    EXPECT_THAT(pages, HasSubstr("GLUE MAIN A2 GLUE EA\""))
        << "a zero quantity on a detail line is blank:\n" << pages;
}

TEST_F(PrintINStockStatusTest, TheLimitsChooseTheRows) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> items;
    };
    // FullyReconciled adds an item line for items with no stock in range, and location bounds
    // apply only with SelectedCostCodes. From TRUCK with no To passes BOLT's TRUCK row and tape's
    // ZONE row but no MAIN row. With FullyReconciled as well, GLUE and DRILL get item lines
    // although SHOP sorts before TRUCK, while BOXX, with no item, gets none. HARDWARE alone gives
    // BOLT twice and GLUE; tape's "hardware" falls outside.
    const std::vector<Case> cases{
        {"inactive items too", [] { POL.Unreconciled = 1; }, {"BOLT", "BOLT", "BOXX", "CABLE", "GLUE", "tape"}},
        {"items without stock get a line from the item",
         [] { POL.FullyReconciled = 1; }, {"BOLT", "BOLT", "BOXX", "DRILL", "GLUE", "tape"}},
        {"a location range",
         [] { POL.SelectedCostCodes = 1; POL.CostCodeFrom = "MAIN"; POL.CostCodeTo = "MAIN"; },
         {"BOLT", "BOXX", "GLUE"}},
        {"a location range with a blank To has no bound",
         [] { POL.SelectedCostCodes = 1; POL.CostCodeFrom = "TRUCK"; }, {"BOLT", "tape"}},
        {"an item whose stock lies outside the locations gets its item line",
         [] { POL.SelectedCostCodes = 1; POL.CostCodeFrom = "TRUCK"; POL.FullyReconciled = 1; },
         {"BOLT", "DRILL", "GLUE", "tape"}},
        {"an item range with a blank To", [] { POL.SelectedPONumbers = 1; POL.POFrom = "C"; }, {"GLUE", "tape"}},
        {"a category range", [] { POL.SelectedCat = 1; POL.CatFrom = "HARDWARE"; POL.CatTo = "HARDWARE"; },
         {"BOLT", "BOLT", "GLUE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(listed(c.fill), ElementsAreArray(c.items));
    }
}

// The item line takes the item's own location SHOP, bin B2 and on hand 7; its total is 7 + 2 on
// order = 9.
TEST_F(PrintINStockStatusTest, AnItemWithoutStockIsListedAtItsDefaultPlaceWithItsOwnOnHand) {
    printStock(addFormat(stockStatus, "No stock", [] { POL.FullyReconciled = 1; }), PrintINStockStatus);
    EXPECT_THAT(exportedLines(), testing::Contains("DRILL\tSHOP\tB2\tDRILL\tEA\t7.0000"));
    EXPECT_THAT(exportedLines(), testing::Contains("\t\t\tTotals for Item DRILL:\t\t7.0000\t2.0000\t9.0000"));
}

// With Unreconciled set, no "Inactive Items Excluded" line follows. Unequal category bounds print
// as "ELECTRIC TO TOOLS" under the plural label.
TEST_F(PrintINStockStatusTest, ParameterLinesShowTheLimitsAsStored) {
    previewer.press(preview::PreviewButton::Export);
    printStock(addFormat(stockStatus, "Ranges",
                         [] {
                             POL.Unreconciled = 1;
                             POL.SelectedPONumbers = 1;
                             POL.POFrom = "A";
                             POL.SelectedCostCodes = 1;
                             POL.CostCodeFrom = "MAIN";
                             POL.CostCodeTo = "TRUCK";
                             POL.SelectedCat = 1;
                             POL.CatFrom = "ELECTRIC";
                             POL.CatTo = "TOOLS";
                         }),
               PrintINStockStatus);
    EXPECT_THAT(parameterRows(),
                ElementsAre("Inventory > Reports > Inventory Stock Status", "Report Title: Ranges",
                            "Selected Items: A TO", "Selected Locations: MAIN TO TRUCK",
                            "Selected Categories: ELECTRIC TO TOOLS"));
}

// Sums are kept whole: a total too wide for its column prints the picture's overflow, never a
// wrapped or cut number, and the wider export carries the whole of it.
TEST_F(PrintINStockStatusTest, ATotalTooWideForItsColumnIsNeverCut) {
    // Two rows of 6,000,000,000 sum to 12,000,000,000, and 1 on order makes 12,000,000,001; both
    // are wider than the preview's total column.
    addItem({.id = "HUGE", .onOrder = "1"});
    addStock("HUGE", "MAIN", "A1", "6000000000");
    addStock("HUGE", "TRUCK", "T1", "6000000000");
    printStock(addFormat(stockStatus, "Huge", [] { POL.SelectedPONumbers = 1; POL.POFrom = "HUGE"; POL.POTo = "HUGE"; }),
               PrintINStockStatus);
    EXPECT_THAT(exportedLines(),
                testing::Contains("\t\t\tTotals for Item HUGE:\t\t12,000,000,000.0000\t1.0000\t12,000,000,001.0000"));
    EXPECT_THAT(previewedText(), HasSubstr("Totals for Item HUGE: ###############"));
    // "2,000,000,000" is what the total would show with its leading digit cut, so its absence
    // checks that the overflow mark replaced the whole number.
    EXPECT_THAT(previewedText(), Not(HasSubstr("2,000,000,000")));
}

TEST_F(PrintINStockStatusTest, LimitsThatSelectNothingPrintNothing) {
    // The limits answer is queued in advance. X to Y matches no seeded id, so the previewer is
    // never called.
    user.answerMessage("Your Limits have excluded all 5 records!", 1);
    printStock(addFormat(stockStatus, "None", [] { POL.SelectedPONumbers = 1; POL.POFrom = "X"; POL.POTo = "Y"; }),
               PrintINStockStatus);
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
}

}  // namespace
}  // namespace krv::test
