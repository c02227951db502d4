#include "reports/history/print_in_history.h"

#include "items/item_history_print.h"
#include "reports/history/browse_in_history_limits.h"
#include "tests/reports/history/history_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class PrintINHistoryTest : public HistoryTest {
protected:
    PrintINHistoryTest() {
        user.clock().setDate(day(12, 15));
        addItem({.id = "PIPE", .description = "PVC pipe"});
        addLocation("MAIN", "Main Warehouse");
        addLocation("TRUCK", "Service Truck");
        addPeriod(2, "Feb");
        addPeriod(3, "Mar");
        addPeriod(5, "May");
    }

    // The format `fill` sets, with the four kinds of movement of a new format.
    std::uint32_t historyFormat(const std::function<void()>& fill = {}) {
        return addFormat(history, "History", [&] {
            POL.FullyReconciled = 1;
            POL.SelectedCostCodes = 1;
            POL.SelectedEquipment = 1;
            POL.SelectedRef = 1;
            if (fill) fill();
        });
    }
};

// The Part's own example: from 1 March to 31 March an adjustment of 15 February goes into the
// opening balances of the item and its location, one of 10 March is listed, one of 5 April
// is left out, and the location total is that of the listed row only.
TEST_F(PrintINHistoryTest, PrintsOpeningBalancesMovementsAndTotalsWithTheirExportRows) {
    for (auto [date, quantity, value] :
         {std::tuple{day(2, 15), "10", "100"}, std::tuple{day(3, 10), "4", "48"}, std::tuple{day(4, 5), "7", "70"}}) {
        addLine({.ticket = addTicket(date), .quantity = quantity, .locationTo = "MAIN", .binTo = "A1", .value = value});
    }
    previewer.press(preview::PreviewButton::Export);
    print(historyFormat([] {
              POL.SelectedDates = 1;
              POL.DateFrom = day(3, 1);
              POL.DateTo = day(3, 31);
          }),
          ::PrintINHistory);
    user.expectDone();
    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 1u);
    const std::string page = ::testing::PrintToString(pages[0]);
    for (const char* shown : {"Inventory History Listing", "Korvale Test Co", "Item ID: PIPE", "Description: PVC pipe",
                              "Average Cost", "Item Balances as of 03/01/2026 10.0000 100.00 10.00",
                              "Location: (MAIN) Main Warehouse Balances as of 03/01/2026 10.0000 100.00 10.00",
                              "A1 Count 03/10/2026 Adjustment 4.0000 48.00 12.00", "Location Total 4.0000 48.00 12.00",
                              "Item Total 4.0000 48.00 12.00", "Inventory > Reports > Inventory History",
                              "Dates: 03/01/2026 to 03/31/2026"})
        EXPECT_THAT(page, HasSubstr(shown));
    EXPECT_THAT(
        exportRows(),
        ElementsAre("Korvale Test Co", "Inventory History Listing", "", "Item ID:\tPIPE", "Description:\tPVC pipe",
                    "Unit:\tEA", "GL Account:\t",
                    "Area\tVendor/Customer\tDescription\tJournal\tDate\tType\tQuantity\tAmount\tAverage Cost",
                    "Item Balances as of 03/01/2026",
                    "Location: (MAIN) Main Warehouse     Balances as of 03/01/2026\t\t\t\t\t\t10.0000\t100.00\t10.00",
                    "A1\t\tCount\t0\t03/10/2026\tAdjustment\t4.0000\t48.00\t12.00",
                    "\t\t\t\t\tLocation Total\t4.0000\t48.00\t12.00", "\t\t\t\t\tItem Total\t4.0000\t48.00\t12.00", "",
                    "Report Parameters:", "Inventory > Reports > Inventory History", "Report Title: History",
                    "Dates: 03/01/2026 to 03/31/2026", "Inactive Items Excluded",
                    "Includes the following items:", "     Purchases via AP Invoice", "     Sales via AR Invoice",
                    "     Inventory Pick Tickets", "     Inventory Adjustments"));
}

TEST_F(PrintINHistoryTest, TheParameterLinesSayWhatTheFormatHolds) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"nothing chosen", [] { POL.Unreconciled = 1; }, {}},
        {"items, one period, inactive out",
         [] {
             POL.SelectedPONumbers = 1;
             POL.POFrom = "A";
             POL.SelectedVendors = 1;
             POL.VendorFrom = 3;
             POL.VendorTo = 3;
         },
         {"Selected Items: A TO ", "Fiscal Period (3)Mar", "Inactive Items Excluded"}},
        {"two periods, one not on file",
         [] {
             POL.Unreconciled = 1;
             POL.SelectedVendors = 1;
             POL.VendorFrom = 2;
             POL.VendorTo = 9;
         },
         {"Fiscal Periods: (2)Feb to (9)"}},
        {"dates to today",
         [] {
             POL.Unreconciled = 1;
             POL.SelectedDates = 1;
             POL.DateFrom = day(3, 1);
         },
         {"Dates: 03/01/2026 to 12/15/2026"}},
        {"dates through",
         [] {
             POL.Unreconciled = 1;
             POL.SelectedDates = 1;
             POL.DateTo = day(3, 31);
         },
         {"Dates through 03/31/2026"}},
        {"one date and one category",
         [] {
             POL.Unreconciled = 1;
             POL.SelectedDates = 1;
             POL.DateFrom = POL.DateTo = day(3, 1);
             POL.SelectedCat = 1;
             POL.CatFrom = POL.CatTo = "PLUMBING";
         },
         {"Date: 03/01/2026", "Selected Category: PLUMBING"}},
        {"receipts only",
         [] {
             POL.Unreconciled = 1;
             POL.SelectedCat = 1;
             POL.CatFrom = "A";
             POL.PartiallyReconciled = 1;
         },
         {"Selected Categories: A TO ", "Includes the following items:", "     PO Items Received Not Invoiced"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        POLimits.clear();
        c.fill();
        EXPECT_THAT(historyLimitLines().lines, ElementsAreArray(c.lines));
    }
}

// Totals are kept whole: two movements that each fit their picture add up to more than the
// total's picture holds, which prints its overflow mark across the column rather than a cut
// number.
TEST_F(PrintINHistoryTest, ATotalTooWideForItsPicturePrintsTheOverflowText) {
    const std::uint32_t ticket = addTicket(day(3, 3));
    for (int n = 0; n < 2; ++n)
        addLine({.ticket = ticket, .quantity = "9999999999", .locationTo = "MAIN", .binTo = "A1", .value = "1"});
    previewer.press(preview::PreviewButton::Export);
    print(historyFormat(), ::PrintINHistory);
    user.expectDone();
    const std::vector<std::string> rows = exportRows();
    EXPECT_THAT(rows, ::testing::Contains("\t\t\t\t\tLocation Total\t19,999,999,998.0000\t2.00\t0.00"));
    EXPECT_THAT(::testing::PrintToString(previewedPages()[0]), HasSubstr("Location Total ########## 2.00"));
}

// A move that names no location (an order received for an item without a default location)
// is headed by its empty id, as every location's moves are.
TEST_F(PrintINHistoryTest, MovesWithoutALocationAreHeadedByTheEmptyId) {
    addOrderReceipt(day(3, 1));
    previewer.press(preview::PreviewButton::Export);
    print(historyFormat([] { POL.PartiallyReconciled = 1; }), ::PrintINHistory);
    user.expectDone();
    EXPECT_THAT(exportRows(), ::testing::Contains("Location: ()\t\t\t\t\t\t0.0000\t0.00\t0.00"));
    const std::string page = ::testing::PrintToString(previewedPages()[0]);
    EXPECT_THAT(page, HasSubstr("Location: ()"));
    EXPECT_THAT(page, ::testing::Not(HasSubstr("No Location")));
}

// An item's heading never stands alone at the foot of a page: its location's balance and
// first line follow it on the same page. The first item's lines fill the first page up to
// where the second item's heading, or its heading and balances, would end it.
TEST_F(PrintINHistoryTest, AnItemsHeadingStartsAPageRatherThanEndOne) {
    addItem({.id = "VALVE"});
    for (int lines : {42, 44}) {
        SCOPED_TRACE(lines);
        runSql(folder, "DELETE FROM INTkDet; DELETE FROM INTicket");
        const std::uint32_t ticket = addTicket(day(3, 3));
        for (int line = 0; line < lines; ++line) addLine({.ticket = ticket, .locationTo = "MAIN", .binTo = "A1"});
        addLine({.ticket = ticket, .item = "VALVE", .locationTo = "MAIN", .binTo = "A1"});
        GLO.RXQUEUE.free();
        print(historyFormat(), ::PrintINHistory);
        user.expectDone();
        const auto pages = previewedPages();
        ASSERT_EQ(pages.size(), 2u);
        const auto heading = std::find(pages[0].begin(), pages[0].end(), "Item ID: VALVE");
        if (heading == pages[0].end()) continue;  // the heading went over with its lines
        EXPECT_TRUE(std::any_of(heading, pages[0].end(), [](const std::string& line) {
            return line.starts_with("A1 Count");
        })) << "the first page ends with VALVE's heading";
    }
}

TEST_F(PrintINHistoryTest, NoKindOfMovementChosenPrintsNothing) {
    addLine({.ticket = addTicket(day(3, 3)), .locationTo = "MAIN"});
    user.answerMessage("Your Limits have excluded the one record!", 1);
    print(addFormat(history, "Nothing"), ::PrintINHistory);
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
}

// "Print Now" on the item form prints the item's whole history through a format of its own
// that is gone afterwards; an inactive item prints nothing.
TEST_F(PrintINHistoryTest, TheItemFormPrintsTheItemsHistoryThroughATemporaryFormat) {
    addItem({.id = "OLD", .active = false});
    const std::uint32_t ticket = addTicket(day(3, 3));
    addLine({.ticket = ticket, .quantity = "2", .locationTo = "MAIN", .binTo = "A1", .value = "5"});
    addLine({.ticket = ticket, .item = "OLD", .locationTo = "MAIN"});
    const std::size_t formats = storedFormats().size();

    // The form always has its prompts row in the buffer.
    ASSERT_EQ(openFiles({&UserDef}), 0);
    UserDef.clear();
    USD.File = "INMaster";
    ASSERT_EQ(UserDef.add(), 0);
    INM.ItemID = "PIPE";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    user.answerMessage("now, or select from a list of History Report limits.", 1);
    printItemHistory();
    reopenFiles();
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_THAT(::testing::PrintToString(previewedPages()[0]), HasSubstr("Report Title: History List From Item Entry"));
    EXPECT_EQ(storedFormats().size(), formats);

    INM.ItemID = "OLD";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    user.answerMessage("now, or select from a list of History Report limits.", 1);
    user.answerMessage("Your Limits have excluded both records!", 1);
    printItemHistory();
    reopenFiles();
    user.expectDone();
    EXPECT_EQ(previewer.calls().size(), 1u);
    EXPECT_EQ(storedFormats().size(), formats);

    // "View Limits" opens the report's formats.
    user.answerMessage("now, or select from a list of History Report limits.", 2);
    user.in("BrowseINHistoryLimits").click("?CLOSE");
    printItemHistory();
    user.expectDone();
    EXPECT_THAT(user.transcriptText(), HasSubstr("Inventory History Listing"));
}

}  // namespace
}  // namespace krv::test
