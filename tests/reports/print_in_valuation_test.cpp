/*
 * Checks the inventory valuation report, which prices each stock row at its item's average lot
 * cost and adds item totals and a grand total. It also checks the report's limits browse. The
 * fixture seeds items valued by FIFO, average and standard, their lots through addLot, and stock
 * rows. These include stock and lots of an item with no master record, a zero quantity and an
 * inactive item. Each test stores an "IN Value" format and runs PrintINValuation through
 * printStock, then reads the export, preview text, parameter rows or previewer calls. The last two
 * tests instead drive BrowseINValuationLimits with scripted clicks.
 */
#include "reports/stock/browse_in_valuation_limits.h"
#include "reports/stock/print_in_valuation.h"

#include <map>

#include "platform/kits/preview/print_preview.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/ui/keys.h"
#include "tests/reports/stock_reports_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The report kind passed to addFormat for every format in these tests.
constexpr const char* valuation = "IN Value";

// Remembers, while the pages are shown, the weight of each text the report's fields hold.
class WeightsSeen : public preview::Previewer {
public:
    // Wraps another previewer. show records the weights, then forwards the same arguments, so the
    // wrapped previewer still gets the call the tests count.
    explicit WeightsSeen(preview::Previewer& shown) : shown_(shown) {}
    long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
        const report::Report& report = *arguments.report;
        // Controls are numbered from 1 to controlCount inclusive, and only those with a source are
        // recorded.
        for (int n = 1; n <= report.controlCount(); ++n) {
            const report::ReportControl& control = report.control(n);
            // Keyed by the control's text after singleSpaced, so when two controls share a text
            // the later one's weight is kept.
            if (control.source) weights[singleSpaced(control.source())] = control.font.weight;
        }
        return shown_.show(arguments, flags);
    }
    // Font weight per text: 700 is bold and 400 normal on the usual weight scale.
    std::map<std::string, int> weights;

private:
    preview::Previewer& shown_;
};

class PrintINValuationTest : public StockReportsTest {
protected:
    // ANCHOR's lots give (4 × 5 + 10 × 6) / 14 = 80 / 14 ≈ 5.7143 a unit. BRACKET's one lot gives
    // 2.5 although its 3 units differ from the 6 in stock. CLAMP has no lots, so its cost is 0.
    PrintINValuationTest() {
        // FIFO, average and standard items; the valuation costs each from its lots alike.
        addItem({.id = "ANCHOR", .category = "HARDWARE", .description = "Wall anchor"});
        changeItem("ANCHOR", [] { INM.EvalMethod = "FIFO"; });
        addLot("ANCHOR", "4", 5.0);
        addLot("ANCHOR", "10", 6.0);
        addStock("ANCHOR", "MAIN", "A1", "10");
        addStock("ANCHOR", "TRUCK", "T1", "4");
        addItem({.id = "BRACKET", .category = "HARDWARE", .unit = "BX"});
        changeItem("BRACKET", [] { INM.EvalMethod = "Average"; });
        addLot("BRACKET", "3", 2.5);
        addStock("BRACKET", "MAIN", "A1", "6");
        addLot("BRAD", "1", 9.0);          // lots and stock of an item that is gone
        addStock("BRAD", "MAIN", "A1", "2");
        addItem({.id = "CLAMP", .category = "TOOLS"});
        changeItem("CLAMP", [] { INM.EvalMethod = "Standard"; });
        addStock("CLAMP", "TRUCK", "T1", "5");
        addStock("CLAMP", "MAIN", "A1", "0");   // nothing on hand: not valued
        addItem({.id = "DOWEL", .category = "HARDWARE", .active = false});
        addLot("DOWEL", "1", 1.0);
        addStock("DOWEL", "MAIN", "A1", "1");
        addItem({.id = "zeta", .category = "zz"});
        addLot("zeta", "1", 1.25);
        addStock("zeta", "MAIN", "A1", "2");
    }

    static void addLot(const char* item, const char* quantity, double unitCost) {
        INPurch.clear();
        INPU.ItemID = item;
        INPU.Quantity = Decimal::fromText(quantity);
        INPU.UnitCost = unitCost;
        // The lot is expected to be added with a return of 0; a failed add fails the test but the
        // fixture carries on.
        EXPECT_EQ(INPurch.add(), 0);
    }
};

TEST_F(PrintINValuationTest, ValuesEachRowAtItsItemsLotAverageWithItemAndGrandTotals) {
    WeightsSeen weights(previewer);
    // The wrapper is installed for this test's scope and forwards to the fixture's previewer, so
    // previewedText still sees the pages.
    preview::ScopedPreviewer installed(weights);
    printStock(addFormat(valuation, "Year end"), PrintINValuation);
    user.expectDone();
    // The rows are 10 × 5.7143 ≈ 57.14 and 4 × 5.7143 ≈ 22.86, together 80.00. The grand total is
    // 80 + 15 + 0 + 0 + 2.5 = 97.5, with its quantity and cost columns at zero. CLAMP's MAIN row
    // of 0 and inactive DOWEL are absent.
    EXPECT_THAT(exportedLines(),
                ElementsAre("ANCHOR\tMAIN\tA1\tWall anchor\tEA\t10.0000\t5.7143\t57.1400",
                            "ANCHOR\tTRUCK\tT1\tWall anchor\tEA\t4.0000\t5.7143\t22.8600",
                            "\t\t\tItem ANCHOR Total:\t\t14.0000\t5.7143\t80.0000",
                            "BRACKET\tMAIN\tA1\tBRACKET\tBX\t6.0000\t2.5000\t15.0000",
                            "\t\t\tItem BRACKET Total:\t\t6.0000\t2.5000\t15.0000",
                            // Never BRACKET's description, unit or cost.
                            "BRAD\tMAIN\tA1\tNo Master Record Found\t\t2.0000\t0.0000\t0.0000",
                            "\t\t\tItem BRAD Total:\t\t2.0000\t0.0000\t0.0000",
                            "CLAMP\tTRUCK\tT1\tCLAMP\tEA\t5.0000\t0.0000\t0.0000",
                            "\t\t\tItem CLAMP Total:\t\t5.0000\t0.0000\t0.0000",
                            // An id after 'Z' is among all items.
                            "zeta\tMAIN\tA1\tzeta\tEA\t2.0000\t1.2500\t2.5000",
                            "\t\t\tItem zeta Total:\t\t2.0000\t1.2500\t2.5000",
                            "\t\t\tGrand Total:\t\t0.0000\t0.0000\t97.5000"));
    const std::string pages = previewedText();
    // The preview shows values with two decimals, 22.86 and 80.00, where the export has four.
    for (const char* shown : {"Inventory Valuation Report", "Wall anchor", "ANCHOR TRUCK T1 Wall anchor EA 4.0000 5.7143 22.86",
                              "Item ANCHOR Total: 14.0000 5.7143 80.00", "Item CLAMP Total: 5.0000 0.00",
                              "Grand Total: 97.50", "Items: All", "Locations: All", "Inactive Items Excluded"})
        EXPECT_THAT(pages, HasSubstr(shown));
    EXPECT_THAT(pages, HasSubstr("CLAMP TRUCK T1 CLAMP EA 5.0000\"")) << "no cost and no value are blank on a row";
    EXPECT_EQ(weights.weights["Grand Total:"], 700) << "the grand total is in bold";
    EXPECT_EQ(weights.weights["97.50"], 700);
    EXPECT_EQ(weights.weights["zeta"], 400) << "the last row's description is not";
}

TEST_F(PrintINValuationTest, TheLimitsChooseTheRowsAndTheCostsOfTheirItems) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> items;
        const char* grandTotal;
    };
    // Inactive DOWEL adds 1 × 1.00 for 98.50. From N with no To keeps only TRUCK rows: 22.86 from
    // ANCHOR and 0 from CLAMP. B to BZ holds BRACKET and BRAD, 15 + 0. CLAMP alone is worth 0.
    // With no row selected the grand total line still prints, and no limits message is answered.
    const std::vector<Case> cases{
        {"inactive items too", [] { POL.Unreconciled = 1; },
         {"ANCHOR", "ANCHOR", "BRACKET", "BRAD", "CLAMP", "DOWEL", "zeta"}, "98.5000"},
        {"a location range with a blank To", [] { POL.SelectedCostCodes = 1; POL.CostCodeFrom = "N"; },
         {"ANCHOR", "CLAMP"}, "22.8600"},
        {"an item range", [] { POL.SelectedPONumbers = 1; POL.POFrom = "B"; POL.POTo = "BZ"; },
         {"BRACKET", "BRAD"}, "15.0000"},
        {"a category range", [] { POL.SelectedCat = 1; POL.CatFrom = "TOOLS"; POL.CatTo = "TOOLS"; },
         {"CLAMP"}, "0.0000"},
        {"nothing selected prints the grand total alone",
         [] { POL.SelectedPONumbers = 1; POL.POFrom = "X"; POL.POTo = "Y"; }, {}, "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printStock(addFormat(valuation, "Limits", c.fill), PrintINValuation);
        EXPECT_THAT(exportedItems(), ElementsAreArray(c.items));
        EXPECT_THAT(exportedLines(), Contains(std::string("\t\t\tGrand Total:\t\t0.0000\t0.0000\t") + c.grandTotal));
    }
}

TEST_F(PrintINValuationTest, AGrandTotalBeyondABillionPrintsWhole) {
    addItem({.id = "GOLD"});
    // One lot at 600 and 2,000,000 in stock give 1,200,000,000, which the preview prints whole
    // with its commas.
    addLot("GOLD", "1", 600.0);
    addStock("GOLD", "MAIN", "A1", "2000000");
    printStock(addFormat(valuation, "Gold", [] { POL.SelectedPONumbers = 1; POL.POFrom = "GOLD"; POL.POTo = "GOLD"; }),
               PrintINValuation);
    EXPECT_THAT(previewedText(), HasSubstr("Grand Total: 1,200,000,000.00"));
    EXPECT_THAT(exportedLines(), Contains("\t\t\tGrand Total:\t\t0.0000\t0.0000\t1,200,000,000.0000"));
}

// A quantity too wide for its field (another program's, or older data) is never taken for
// none: its row prints with the overflow mark, and so do the totals that include it.
TEST_F(PrintINValuationTest, AnOverflowedQuantityOnHandIsListedWithTheOverflowMark) {
    // Writes a 15-digit quantity straight to BRACKET's stock table row.
    runSql(folder, "UPDATE INItem SET QuantityOnHand = '123456789012345' WHERE ItemID = 'BRACKET'");
    printStock(addFormat(valuation, "Brackets",
                         [] {
                             // BR to BRACKET keeps BRACKET and drops BRAD, since "BRAD" sorts
                             // after "BRACKET" at the fourth letter, D after C.
                             POL.SelectedPONumbers = 1;
                             POL.POFrom = "BR";
                             POL.POTo = "BRACKET";
                         }),
               PrintINValuation);
    const std::string overflow(19, '#');
    // The export's mark is 19 '#'. The row keeps its cost 2.5000, the item total shows the mark in
    // all three columns, and the grand total shows it in its value.
    EXPECT_THAT(exportedLines(),
                ElementsAre("BRACKET\tMAIN\tA1\tBRACKET\tBX\t" + overflow + "\t2.5000\t" + overflow,
                            "\t\t\tItem BRACKET Total:\t\t" + overflow + "\t" + overflow + "\t" + overflow,
                            "\t\t\tGrand Total:\t\t0.0000\t0.0000\t" + overflow));
    EXPECT_THAT(previewedText(), HasSubstr("BRACKET MAIN A1 BRACKET BX #"));
    EXPECT_THAT(previewedText(), HasSubstr("Grand Total: #"));
}

TEST_F(PrintINValuationTest, ParameterLinesShowTheStoredRanges) {
    previewer.press(preview::PreviewButton::Export);
    printStock(addFormat(valuation, "Ranges",
                         [] {
                             POL.Unreconciled = 1;
                             POL.SelectedPONumbers = 1;
                             POL.POFrom = "A";
                             POL.POTo = "C";
                             POL.SelectedCostCodes = 1;
                             POL.CostCodeFrom = "MAIN";
                             POL.SelectedCat = 1;
                             POL.CatFrom = "TOOLS";
                             POL.CatTo = "TOOLS";
                         }),
               PrintINValuation);
    // POTo C prints "A TO C" and a blank CostCodeTo prints "MAIN TO". Equal category bounds print
    // once under the singular label, and with Unreconciled set there is no inactive line.
    EXPECT_THAT(parameterRows(),
                ElementsAre("Inventory > Reports > Inventory Valuation", "Report Title: Ranges",
                            "Selected Items: A TO C", "Selected Locations: MAIN TO", "Selected Category: TOOLS"));
}

// The rows are gathered inside one step of the run; the progress window still answers Esc
// there, and a run cancelled before its first page shows none.
TEST_F(PrintINValuationTest, EscWhileTheRowsAreGatheredCancelsTheRun) {
    // Adds 400 stock rows, ITEM1000 to ITEM1399, none with an item, to lengthen the gathering step
    // enough for the scripted Esc.
    for (int n = 0; n < 400; ++n) addStock(("ITEM" + std::to_string(1000 + n)).c_str(), "MAIN", "A1", "1");
    // Only the cancel is confirmed and no partial-preview answer is queued, because the run stops
    // before its first page.
    user.in("PrintINValuation").waitTicks(3).press(ui::key::esc);
    user.answerMessage("Are you sure you want to CANCEL this Report?", 1);
    printStock(addFormat(valuation, "Stopped"), PrintINValuation);
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
}

TEST_F(PrintINValuationTest, ARightClickOnPrintPrintsTheHighlightedFormatAtOnce) {
    // The one stored format becomes the browse's row 1.
    addFormat(valuation, "Year end");
    // Row 1 of ?BROWSE:1 is highlighted, ?PRINT is right-clicked and the window closed; the script
    // is queued before BrowseINValuationLimits runs.
    user.in("BrowseINValuationLimits").clickRow("?BROWSE:1", 1).rightClick("?PRINT").close();
    BrowseINValuationLimits();
    user.expectDone();
    // The stock files are reopened after the browse returns and before the results are read.
    reopenStockFiles();
    ASSERT_EQ(previewer.calls().size(), 1u) << "no popup asked how to print";
    EXPECT_THAT(previewedText(), HasSubstr("Report Title: Year end"));
}

TEST_F(PrintINValuationTest, ARightClickOnPrintWithoutFormatsIsRefusedAsPrintIs) {
    // No format is stored, so the right-click raises the message that the report cannot be
    // printed; the script answers it, then closes the window.
    user.in("BrowseINValuationLimits").rightClick("?PRINT");
    user.answerMessage("This report cannot be printed without first creating", 1);
    user.in("BrowseINValuationLimits").close();
    BrowseINValuationLimits();
    user.expectDone();
    reopenStockFiles();
    EXPECT_TRUE(previewer.calls().empty());
}

}  // namespace
}  // namespace krv::test
