/*
 * Exercises the inventory ranking limits form. The fixture adds an item BOLT, two categories and
 * fiscal periods 4 and 1 for the form's picker. Each test queues the user's input, runs the form
 * through run() as Insert or Change, and reads the saved format back into POL with readFormat.
 */
#include "reports/ranking/update_in_ranking_limits.h"

#include "platform/runtime/ui/keys.h"
#include "tests/reports/ranking/ranking_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* form = "UpdateINRankingLimits";

class UpdateINRankingLimitsTest : public RankingTest {
protected:
    UpdateINRankingLimitsTest() {
        user.clock().setDate(day(12, 15));
        addItem({.id = "BOLT", .description = "Hex bolt"});
        addCategory("Bolts");
        addCategory("Nuts");
        addPeriodsForForm({{4, "Apr"}, {1, "Jan"}});
    }

    // Insert runs with limitId 0. Change passes the id of the format to edit.
    Response run(Request request, std::uint32_t limitId = 0) {
        return runForm(UpdateINRankingLimits, request, limitId);
    }
};

TEST_F(UpdateINRankingLimitsTest, ANewFormatRanksByUnitPriceAtLevelOneAndHasNoOrientation) {
    user.in(form)
        .type("?POL:ReportTitle", "Fasteners")
        .click("?POL:SelectedPONumbers")
        .type("?POL:POFrom", "BOLT")
        .press(ui::key::tab)
        .click("?POL:POTo")
        .click("?OK");  // a known item opens no picker
    // Insert with no existing format builds a new one: the ranking report, Sequence A,
    // FullyReconciled 1 and the user ADM, as the checks below read back.
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding an Inventory Ranking Report  (New)"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), ranking);
    EXPECT_EQ(POL.Sequence.clipped(), "A");
    EXPECT_EQ(POL.FullyReconciled.value, 1);
    EXPECT_EQ(POL.UserID.clipped(), "ADM");
    EXPECT_EQ(POL.POTo.clipped(), "BOLT") << "the To took the From";
    EXPECT_TRUE(POL.Orientation.blank()) << "the format has no orientation";
}

// The form has no orientation: what a format holds of it is kept, a blank one included.
TEST_F(UpdateINRankingLimitsTest, TheStoredOrientationIsKeptBlankOrNot) {
    // One format stores a blank orientation. The other keeps addFormat's own value, read back
    // below as P.
    const std::uint32_t blank = addFormat(ranking, "Blank", [] { POL.Orientation = ""; });
    const std::uint32_t portrait = addFormat(ranking, "Portrait");
    // Each format is opened and saved unchanged with its own queued OK, so anything altered would
    // come from the form alone.
    for (const std::uint32_t id : {blank, portrait}) {
        user.in(form).click("?OK");
        EXPECT_EQ(run(Request::Change, id), Response::Completed);
    }
    ASSERT_TRUE(readFormat(blank));
    EXPECT_TRUE(POL.Orientation.blank());
    ASSERT_TRUE(readFormat(portrait));
    EXPECT_EQ(POL.Orientation.clipped(), "P");
}

TEST_F(UpdateINRankingLimitsTest, LoadDefaultsBringsBackUnitPriceAndClearsTheLimits) {
    // The format starts from options other than a new one's, FullyReconciled 3 among them, so the
    // reset has something to clear.
    const std::uint32_t id = addFormat(ranking, "Margins", [] {
        POL.Sequence = "I";
        POL.PartiallyReconciled = 1;
        POL.SelectedCat = 1;
        POL.CatFrom = "Bolts";
        POL.FullyReconciled = 3;
    });
    user.in(form).click("?DEFAULTS");
    user.answerMessage("default limits", 1);
    user.in(form).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    // The title is kept while the options return to a new format's values.
    EXPECT_EQ(POL.ReportTitle.clipped(), "Margins");
    EXPECT_EQ(POL.Sequence.clipped(), "A");
    EXPECT_EQ(POL.PartiallyReconciled.value, 0);
    EXPECT_EQ(POL.SelectedCat.value, 0);
    EXPECT_TRUE(POL.CatFrom.blank());
    EXPECT_EQ(POL.FullyReconciled.value, 1);
}

// F2 in the fiscal From opens the period picker; the To takes the From when it gets the focus.
TEST_F(UpdateINRankingLimitsTest, FiscalPeriodsComeFromThePicker) {
    // SelectedVendors turns on the fiscal period range, held in VendorFrom and VendorTo.
    const std::uint32_t id = addFormat(ranking, "Periods", [] { POL.SelectedVendors = 1; });
    user.in(form).click("?POL:VendorFrom").press(ui::key::f2);
    user.in("BROWSEGLFISCAL").clickRow("?List", 1).click("?Select");  // 4, 1: the first is 4
    user.in(form).click("?POL:VendorTo").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    // The picked row puts period 4 in VendorFrom, and clicking VendorTo copied it there.
    EXPECT_EQ(POL.VendorFrom.get(), 4u);
    EXPECT_EQ(POL.VendorTo.get(), 4u);
}

}  // namespace
}  // namespace krv::test
