/*
 * Drives the purchase list limits form through the report-format fixture. Each step queues the
 * user's typing and clicks, runs the form as Insert or Change, then reads format 1 back into POL
 * to check which options were saved.
 */
#include "reports/purchaselist/update_in_purchase_list_limits.h"

#include "tests/reports/report_formats_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* form = "UpdateINPurchaseListLimits";

class UpdateINPurchaseListLimitsTest : public ReportFormatsTest {};

// The skip option is kept in its own byte of the format, apart from "Include Inactive", and
// Load Defaults clears it with the order of the purchase rows.
TEST_F(UpdateINPurchaseListLimitsTest, TheSkipOptionAndTheOrderAreStoredWithTheFormat) {
    user.in(form)
        .type("?POL:ReportTitle", "Bought")
        .click("?POL:PartiallyReconciled")
        .click("?POL:SortDetail:Radio2")
        .click("?OK");
    EXPECT_EQ(runForm(UpdateINPurchaseListLimits, Request::Insert), Response::Completed);
    // The insert is stored under the user ADM and read back as limit 1, with Report set to the
    // purchase list.
    ASSERT_THAT(storedFormats(), ElementsAre("Bought | ADM | 0"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), "IN Purchase List");
    EXPECT_EQ(POL.PartiallyReconciled.value, 1);
    EXPECT_EQ(POL.Unreconciled.value, 0) << "inactive items stay excluded";
    EXPECT_EQ(POL.SortDetail.clipped(), "V");

    // A click toggles a checkbox: Unreconciled turns on while PartiallyReconciled keeps its
    // earlier 1, and Radio1 switches the order from V to P.
    user.in(form).click("?POL:Unreconciled").click("?POL:SortDetail:Radio1").click("?OK");
    EXPECT_EQ(runForm(UpdateINPurchaseListLimits, Request::Change, 1), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Unreconciled.value, 1);
    EXPECT_EQ(POL.PartiallyReconciled.value, 1);
    EXPECT_EQ(POL.SortDetail.clipped(), "P");

    user.in(form).click("?DEFAULTS");
    // Load Defaults asks first. Answering 1 to the message containing "default limits" accepts it,
    // and OK then saves the cleared options.
    user.answerMessage("default limits", 1);
    user.in(form).click("?OK");
    EXPECT_EQ(runForm(UpdateINPurchaseListLimits, Request::Change, 1), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.PartiallyReconciled.value, 0);
    EXPECT_EQ(POL.Unreconciled.value, 0);
    EXPECT_EQ(POL.SortDetail.clipped(), "");
    // The title survives the reset.
    EXPECT_EQ(POL.ReportTitle.clipped(), "Bought");
}

}  // namespace
}  // namespace krv::test
