/*
 * Drives the sales price listing limits form with a scripted user and checks the format record it
 * stores. Each test queues the user's typing, clicks and message answers first, then runs the form
 * with a request and an optional format id, then reads the stored format back.
 */
#include "reports/saleslist/update_in_sales_list_limits.h"

#include "platform/runtime/ui/keys.h"
#include "tests/reports/report_formats_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

// The form name the scripted user aims its typing and clicks at.
constexpr const char* salesListForm = "UpdateINSalesListLimits";

class UpdateINSalesListLimitsTest : public ReportFormatsTest {
protected:
    // A `limitId` of 0 suits an insert; a change names the stored format to open.
    Response run(Request request, std::uint32_t limitId = 0) {
        return runForm(UpdateINSalesListLimits, request, limitId);
    }
};

// The level spins offer the sales levels 0 to 10 and refuse more; a level To of 0 takes the
// From when it gets the focus.
TEST_F(UpdateINSalesListLimitsTest, SalesLevelsRunFromZeroTo10) {
    user.in(salesListForm).type("?POL:ReportTitle", "Levels").click("?POL:SelectedRef");
    user.in(salesListForm).type("?POL:RefFrom", "11").press(ui::key::tab);
    // Answers the range message raised when 11 leaves the From box, so the script can go on to
    // type 10.
    user.answerMessage("From must be from 0 to 10.", 1);
    user.in(salesListForm).type("?POL:RefFrom", "10").press(ui::key::tab).click("?POL:RefTo").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding a Sales Price Listing  (New)"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), salesList);
    EXPECT_EQ(POL.SelectedRef.value, 1);
    EXPECT_EQ(POL.RefFrom.get(), 10u);
    EXPECT_EQ(POL.RefTo.get(), 10u) << "the To took the From";
}

// The item and level ranges are open only while their boxes are ticked.
TEST_F(UpdateINSalesListLimitsTest, RangesAreEnabledByTheirBoxes) {
    addItem({.id = "BOLT"});
    // Stored with the item range box ticked, so the item From is open to typing.
    const std::uint32_t id = addFormat(salesList, "Bolts", [] { POL.SelectedPONumbers = 1; });
    user.in(salesListForm).type("?POL:POFrom", "BOLT").press(ui::key::tab).click("?POL:Unreconciled").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Changing a Sales Price Listing  (Bolts)"));
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.POFrom.clipped(), "BOLT");
    EXPECT_EQ(POL.Unreconciled.value, 1);

    // This format's level box is clear, so this queued typing cannot land and the next run throws.
    user.in(salesListForm).type("?POL:RefFrom", "3");
    // Calling the form directly, not through run, leaves it to read the request from here.
    globalRequest() = toByte(Request::Change);
    ASSERT_TRUE(readFormat(id));
    EXPECT_THROW(UpdateINSalesListLimits(), ScriptFailure) << "the levels are closed while their box is clear";
}

}  // namespace
}  // namespace krv::test
