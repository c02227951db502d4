/*
 * Prints the inventory profitability report through PrintINProfit over one item, one customer and
 * two invoices, and checks the page text, the export rows, the parameter footer and where texts
 * are placed. The constructor builds the data and presses Export on the previewer before any
 * print, so each test can read exportRows() as well as pageText(). Each test saves a format
 * through profitFormat, whose lambda sets the POL limits, then prints it. One invoice keeps its
 * own cost and the other is estimated, so the estimate mark and footnote appear whenever INV-2
 * falls inside the limits.
 */
#include "reports/profit/print_in_profit.h"

#include "tests/reports/listing_fixture.h"
#include "tests/reports/profit/profit_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class PrintINProfitTest : public ProfitTest {
protected:
    PrintINProfitTest() {
        user.clock().setDate(day(12, 15));
        // BOLT's average cost is 2 and its standard and last costs are zero, so INV-2's line,
        // which keeps no cost, is estimated at the average: 4 × 2 = 8 cost against 20 price. INV-1
        // keeps its own cost of 3: 10 × 3 = 30 against 50.
        addCostedItem("BOLT", 2, 0, "0");
        addCustomer(1, "Zenith Builders", 2);
        addPeriod(3, "Mar");
        addPeriod(4, "Apr");
        addInvoice(1, "INV-1", day(3, 10), 3, {{.item = "BOLT", .quantity = "10", .unitPrice = "5", .unitCost = "3"}});
        addInvoice(1, "INV-2", day(4, 2), 4, {{.item = "BOLT", .quantity = "4", .unitPrice = "5"}});
        // Pressed once here, before any print, so every test's preview also yields the rows that
        // exportRows() reads.
        previewer.press(preview::PreviewButton::Export);
    }

    // Saves a profit format titled "Profit" with the limits the lambda sets on POL, and returns
    // its id for print().
    std::uint32_t profitFormat(const std::function<void()>& fill) { return addFormat(profit, "Profit", fill); }
};

TEST_F(PrintINProfitTest, ByItemPrintsEachSaleWithItsCustomerThenTheTotalsAndMarksTheEstimate) {
    print(profitFormat([] { POL.SortDetail = "I"; }), ::PrintINProfit);
    user.expectDone();
    const std::string page = pageText();
    for (const char* shown : {"Inventory Profitability", "Customer", "Price Level", "(BOLT) BOLT",
                              "(1) Zenith Builders 2 03/10/2026 INV-1 10.00 5.00 50.00 3.00 30.00 20.00",
                              "Totals for Item BOLT: 70.00 38.00 32.00", "Grand Total: 70.00 38.00 32.00",
                              "* Cost of Goods Sold figures are estimated, may not be exact."})
        EXPECT_THAT(page, HasSubstr(shown));
    // Item totals are 50 + 20 = 70 price, 30 + 8 = 38 cost and 20 + 12 = 32 margin. The "*" marks
    // INV-2's row and the item's totals. The export's Grand Total row carries none, yet the
    // footnote still follows the parameters.
    EXPECT_THAT(
        exportRows(),
        ElementsAre(
            "Korvale Test Co", "Inventory Profitability", "",
            "Customer\t\tPrice Level\tInvoice Date\tInvoice #\tQuantity\tPrice/Unit\tTotal Price\tCost/Unit\t"
            "Total Cost\t\tMargin",
            "(BOLT) BOLT", "\t(1) Zenith Builders\t2\t03/10/2026\tINV-1\t10.00\t5.00\t50.00\t3.00\t30.00\t\t20.00",
            "\t(1) Zenith Builders\t2\t04/02/2026\tINV-2\t4.00\t5.00\t20.00\t2.00\t8.00\t*\t12.00",
            "\t\t\t\t\tTotals for Item BOLT:\t\t70.00\t\t38.00\t*\t32.00",
            "\t\t\t\t\t\tGrand Total:\t70.00\t\t38.00\t\t32.00", "",
            "Report Parameters:", "Inventory > Reports > Inventory Profitability", "Report Title: Profit",
            "Selected Items: ALL", "Inactive Items Excluded", "Customers: All", "Dates: All", "Fiscal Periods: All",
            "Sorted by Item ID", "* Cost of Goods Sold figures are estimated, may not be exact."));
    // The PDF is named after the report and placed in the data path.
    EXPECT_EQ(GLO.PDFFILENAME.clipped(), GLO.DATAPATH.clipped() + "\\Inventory Profitability Report.pdf");
}

// The columns stand where the layout puts them: the estimate's "*" beside the margin, the
// quantity of a line by customer ten thousandths of an inch right of one by item; and the
// estimate's parameter line is the ninth, first of the footer's third column, also when the
// order line before it is blank.
TEST_F(PrintINProfitTest, TheColumnsAndTheEstimateLineStandInTheirPlaces) {
    // Records the position of each placed text; the scope installs it as the previewer for both
    // prints below.
    PlacingPreviewer placing;
    preview::ScopedPreviewer installed{placing};
    print(profitFormat([] { POL.SortDetail = "I"; }), ::PrintINProfit);
    // Copied rather than referenced, because places is cleared before the second print while
    // byItem is still read after it.
    const auto byItem = placing.places;
    ASSERT_TRUE(byItem.contains("*") && byItem.contains("(1) Zenith Builders") && byItem.contains("10.00"));
    EXPECT_EQ(byItem.at("*").x - byItem.at("(1) Zenith Builders").x, 6854 - 250);

    placing.places.clear();
    print(profitFormat([] { POL.SortDetail = " "; }), ::PrintINProfit);
    const auto& blankOrder = placing.places;
    ASSERT_TRUE(blankOrder.contains("10.00"));
    EXPECT_EQ(blankOrder.at("10.00").x - byItem.at("10.00").x, 10) << "laid out by customer";
    const auto& first = blankOrder.at("Inventory > Reports > Inventory Profitability");
    // The fifth parameter line heads the second column, so its step from the first line gives the
    // column spacing.
    const auto& fifth = blankOrder.at("Customers: All");
    const auto& estimate = blankOrder.at("* Cost of Goods Sold figures are estimated, may not be exact.");
    EXPECT_EQ(estimate.y, first.y) << "the first line of a column";
    EXPECT_EQ(estimate.x - first.x, 2 * (fifth.x - first.x)) << "the third column";
}

TEST_F(PrintINProfitTest, ByCustomerNamesTheItemOfEachSaleWithoutAPriceLevel) {
    // Fiscal period 3 alone keeps only INV-1, so nothing is estimated. The item row's price level
    // column is empty, neither total has a "*", no footnote follows, and the single period is
    // named "Fiscal Period (3)Mar".
    print(profitFormat([] {
              POL.SortDetail = "C";
              POL.SelectedRef = 1;
              POL.RefFrom = 3;
              POL.RefTo = 3;
          }),
          ::PrintINProfit);
    EXPECT_THAT(
        exportRows(),
        ElementsAre("Korvale Test Co", "Inventory Profitability", "",
                    "Item\t\tPrice Level\tInvoice Date\tInvoice #\tQuantity\tPrice/Unit\tTotal Price\tCost/Unit\t"
                    "Total Cost\t\tMargin",
                    "(1) Zenith Builders",
                    "\t(BOLT) BOLT\t\t03/10/2026\tINV-1\t10.00\t5.00\t50.00\t3.00\t30.00\t\t20.00",
                    "\t\t\t\t\tTotals for Customer (1) Zenith Builders:\t\t50.00\t\t30.00\t\t20.00",
                    "\t\t\t\t\t\tGrand Total:\t50.00\t\t30.00\t\t20.00", "",
                    "Report Parameters:", "Inventory > Reports > Inventory Profitability", "Report Title: Profit",
                    "Selected Items: ALL", "Inactive Items Excluded", "Customers: All", "Dates: All",
                    "Fiscal Period (3)Mar", "Sorted by Customer ID"));
}

// Ranked, one line of totals per customer: no header, detail or total bands, the invoice
// headings hidden, and six export columns.
TEST_F(PrintINProfitTest, RankedPrintsOneLineOfTotalsPerGroup) {
    // Acme buys 100 at 1 with a kept cost of 1, so its margin is 0. Ranked by total price, Acme's
    // 100.00 comes before Zenith's 70.00 even though Zenith has the lower id.
    addCustomer(2, "Acme Plumbing");
    addInvoice(2, "INV-3", day(5, 1), 5, {{.item = "BOLT", .quantity = "100", .unitPrice = "1", .unitCost = "1"}});
    print(profitFormat([] {
              POL.SortDetail = "C";
              POL.SelectedJobs = 1;
              POL.JobFrom = "P";
              // With this set, the parameters carry no "Inactive Items Excluded" line.
              POL.Unreconciled = 1;
              POL.SelectedVendors = 1;
              POL.VendorFrom = 1;
              POL.VendorTo = 2;
          }),
          ::PrintINProfit);
    const std::string page = pageText();
    EXPECT_THAT(page, HasSubstr("(2) Acme Plumbing 100.00 100.00"));
    EXPECT_THAT(page, Not(HasSubstr("Invoice Date")));
    EXPECT_THAT(page, Not(HasSubstr("INV-1")));
    // Grand Total: 100 + 70 = 170 price, 100 + 38 = 138 cost, 0 + 32 = 32 margin. Only Zenith's
    // row carries the estimate mark.
    EXPECT_THAT(
        exportRows(),
        ElementsAre("Korvale Test Co", "Inventory Profitability", "", "Customer\t\tTotal Price\tTotal Cost\t\tMargin",
                    "(2) Acme Plumbing\t\t100.00\t100.00\t\t0.00", "(1) Zenith Builders\t\t70.00\t38.00\t*\t32.00",
                    "\tGrand Total:\t170.00\t138.00\t\t32.00", "",
                    "Report Parameters:", "Inventory > Reports > Inventory Profitability", "Report Title: Profit",
                    "Selected Items: ALL", "Customers (1)Zenith Builders to (2)Acme Plumbing", "Dates: All",
                    "Fiscal Periods: All", "Customers ranked by Total Price",
                    "* Cost of Goods Sold figures are estimated, may not be exact."));
}

// A customer's name in the parameter line is its first 32 characters, clipped: a name cut at
// a blank leaves one blank before " to", never two.
TEST_F(PrintINProfitTest, ACustomerNameCutAtABlankLeavesNoBlankBehind) {
    // The name has 35 characters and its 32nd is the blank after "S", which clipping drops. The
    // From 3 above the To 1 is printed as given.
    addCustomer(3, "Northern Plumbing and Heating S Ltd", 1);
    print(profitFormat([] {
              POL.SelectedVendors = 1;
              POL.VendorFrom = 3;
              POL.VendorTo = 1;
          }),
          ::PrintINProfit);
    EXPECT_THAT(exportRows(),
                ::testing::Contains("Customers (3)Northern Plumbing and Heating S to (1)Zenith Builders"));
}

// Nothing in the limits: the heading row and a grand total of zeros, and the same-bound
// texts of the parameter lines.
TEST_F(PrintINProfitTest, NoSaleInTheLimitsPrintsTheGrandTotalAlone) {
    // 5 January lies before both invoices, so no line is in the limits. A range whose From equals
    // its To is named by its single value.
    print(profitFormat([] {
              POL.SortDetail = "I";
              POL.SelectedDates = 1;
              POL.DateFrom = day(1, 5);
              POL.DateTo = day(1, 5);
              POL.SelectedVendors = 1;
              POL.VendorFrom = 1;
              POL.VendorTo = 1;
          }),
          ::PrintINProfit);
    EXPECT_EQ(previewedPages().size(), 1u);
    const std::vector<std::string> rows = exportRows();
    ASSERT_GE(rows.size(), 5u);
    // Rows 0 to 3 are the company, title, blank and heading rows, so the grand total follows the
    // heading directly.
    EXPECT_EQ(rows[4], "\t\t\t\t\t\tGrand Total:\t0.00\t\t0.00\t\t0.00");
    EXPECT_THAT(rows, ::testing::Contains("Date: 01/05/2026"));
    EXPECT_THAT(rows, ::testing::Contains("Customer (1)Zenith Builders"));
}

// A total too wide for its column prints the picture's overflow mark across the column, never a
// cut number; the export keeps the whole value.
TEST_F(PrintINProfitTest, ATotalTooWideForItsColumnPrintsTheOverflow) {
    // Two lines of 999,999,999 at cost 1 join INV-1 and INV-2: price 70 + 1,999,999,998 =
    // 2,000,000,068, cost 38 + 2 = 40, margin 2,000,000,028.
    addInvoice(1, "BIG-1", day(6, 1), 6,
               {{.item = "BOLT", .quantity = "1", .unitPrice = "999999999", .unitCost = "1"},
                {.item = "BOLT", .quantity = "1", .unitPrice = "999999999", .unitCost = "1"}});
    print(profitFormat([] {
              POL.SortDetail = "I";
              POL.SelectedJobs = 1;
              POL.JobFrom = "M";
          }),
          ::PrintINProfit);
    EXPECT_THAT(pageText(), HasSubstr("(BOLT) BOLT ############ 40.00 * ############"));
    EXPECT_THAT(exportRows(), ::testing::Contains("(BOLT) BOLT\t\t2,000,000,068.00\t40.00\t*\t2,000,000,028.00"));
}

}  // namespace
}  // namespace krv::test
