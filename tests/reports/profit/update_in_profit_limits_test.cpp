#include "reports/profit/update_in_profit_limits.h"

#include "platform/runtime/ui/keys.h"
#include "tests/reports/profit/profit_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* form = "UpdateINProfitLimits";

class UpdateINProfitLimitsTest : public ProfitTest {
protected:
    UpdateINProfitLimitsTest() {
        user.clock().setDate(day(12, 15));
        addCustomer(3, "Acme Plumbing");
        addCustomer(8, "Zenith Builders");
        for (auto [period, name] : {std::pair{9, "Sep"}, std::pair{1, "Jan"}, std::pair{12, "Dec"}})
            addPeriod(period, name);
        EXPECT_EQ(GLFiscal.close(), 0) << "the form opens the periods itself";
    }

    Response run(Request request, std::uint32_t limitId = 0) { return runForm(UpdateINProfitLimits, request, limitId); }
};

// A new format: the key and the owner, no sort or ranking of its own; ranking enables the
// measure; a To left blank takes its From when it gets the focus.
TEST_F(UpdateINProfitLimitsTest, ANewFormatKeepsItsChoicesAndTheToTakesTheFrom) {
    user.in(form)
        .type("?POL:ReportTitle", "Best sellers")
        .click("?POL:SelectedVendors")
        .type("?POL:VendorFrom", "3")
        .press(ui::key::tab)
        .click("?POL:VendorTo")
        .click("?POL:SelectedRef")
        .click("?POL:RefFrom")
        .press(ui::key::f2);
    user.in("BROWSEGLFISCAL").clickRow("?List", 2).click("?Select");  // 12, 9, 1: the second is 9
    user.in(form).click("?POL:RefTo").click("?POL:SelectedJobs").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding Inventory Profitability Report  (New)"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), profit);
    EXPECT_EQ(POL.UserID.clipped(), "ADM");
    EXPECT_EQ(POL.VendorFrom.get(), 3u);
    EXPECT_EQ(POL.VendorTo.get(), 3u) << "the To took the From";
    EXPECT_EQ(POL.RefFrom.get(), 9u);
    EXPECT_EQ(POL.RefTo.get(), 9u);
    EXPECT_EQ(POL.SelectedJobs.value, 1);
    EXPECT_EQ(POL.ModifyDate.get(), day(12, 15));
}

// A customer no one has opens the customer picker; closing it keeps the typed id and the
// focus, and a chosen customer replaces it.
TEST_F(UpdateINProfitLimitsTest, AnUnknownCustomerOpensThePicker) {
    const std::uint32_t id = addFormat(profit, "Customers", [] { POL.SelectedVendors = 1; });
    user.in(form).type("?POL:VendorFrom", "5").press(ui::key::tab);
    user.in("BROWSEARCUST").click("?Close");
    user.in(form).press(ui::key::f2);
    user.in("BROWSEARCUST").clickRow("?List", 2).click("?Select");
    user.in(form).type("?POL:VendorTo", "8").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.VendorFrom.get(), 8u);
    EXPECT_EQ(POL.VendorTo.get(), 8u);
}

// Load Defaults keeps the key, the owner and the title and clears the options, the sort and
// the ranking included.
TEST_F(UpdateINProfitLimitsTest, LoadDefaultsBringsBackAFormatWithoutSortOrRanking) {
    const std::uint32_t id = addFormat(profit, "Ranked", [] {
        POL.SortDetail = "N";
        POL.SelectedJobs = 1;
        POL.JobFrom = "C";
        POL.SelectedDates = 1;
        POL.DateFrom = day(3, 1);
    });
    user.in(form).click("?DEFAULTS");
    user.answerMessage("default limits", 1);
    user.in(form).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Ranked");
    EXPECT_EQ(POL.Report.clipped(), profit);
    EXPECT_TRUE(POL.SortDetail.blank());
    EXPECT_EQ(POL.SelectedJobs.value, 0);
    EXPECT_TRUE(POL.JobFrom.blank());
    EXPECT_EQ(POL.DateFrom.get(), 0);
}

// The form checks nothing of its ranges: a date range whose From lies after its To is saved
// as typed (the report then lists nothing).
TEST_F(UpdateINProfitLimitsTest, AFromAfterItsToIsSavedAsTyped) {
    const std::uint32_t id = addFormat(profit, "Dates", [] { POL.SelectedDates = 1; });
    user.in(form).type("?POL:DateFrom", "05/01/2026").type("?POL:DateTo", "04/01/2026").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.DateFrom.get(), day(5, 1));
    EXPECT_EQ(POL.DateTo.get(), day(4, 1));
}

// The item entries look their items up through the items' alias: an id no item has opens
// the alias's picker, whose pick comes back into the entry; so does the lookup button.
TEST_F(UpdateINProfitLimitsTest, TheItemEntriesPickThroughTheItemsAlias) {
    addCostedItem("BOLT", 1, 1, "1");
    addCostedItem("NUT", 1, 1, "1");
    const std::uint32_t id = addFormat(profit, "Items", [] { POL.SelectedPONumbers = 1; });
    user.in(form).type("?POL:POFrom", "WIDGET").press(ui::key::tab);
    user.in("BrowseINMasterAlias").clickRow("?BROWSE:1", 1).click("?SELECT:2");
    user.in(form).click("?CALLLOOKUP:2");
    user.in("BrowseINMasterAlias").clickRow("?BROWSE:1", 2).click("?SELECT:2");
    user.in(form).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.POFrom.clipped() + "-" + POL.POTo.clipped(), "BOLT-NUT");
}

}  // namespace
}  // namespace krv::test
