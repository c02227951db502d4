#include "reports/master/update_in_master_list_limits.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/probing_user.h"
#include "tests/reports/report_formats_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* form = "UpdateINMasterListLimits";

class UpdateINMasterListLimitsTest : public ReportFormatsTest {
protected:
    UpdateINMasterListLimitsTest() {
        EXPECT_EQ(openFiles({&APVendor}), 0);
        APVendor.clear();
        APV.VendorID = 7;
        APV.VendorName = "Seven Supply";
        EXPECT_EQ(APVendor.add(), 0);
    }

    Response run(Request request) {
        globalRequest() = toByte(request);
        UpdateINMasterListLimits();
        reopenFiles();
        return responseOf(globalResponse());
    }
};

// The options follow one another: top priority only with supplier lines, vendor entries only
// for a range, the vendor's name beside its number; a height out of range is refused.
TEST_F(UpdateINMasterListLimitsTest, OptionsFollowEachOtherAndTheHeightIsHeldToItsRange) {
    ProbingUser probing;
    std::vector<std::string> states;
    probing.probe([&](ui::Window& window) {
        if (window.procedureName != form) return;
        const std::string state = std::string(window.isEnabled(window.number("?POL:Sequence")) ? "top " : "") +
                                  (window.isEnabled(window.number("?POL:VendorFrom")) ? "range " : "") +
                                  (window.isEnabled(window.number("?EDITLIST")) ? "list " : "") +
                                  clip(controlOf(window, "?LOC:VendorFrom").text);
        if (states.empty() || states.back() != state) states.push_back(state);
    });
    probing.in(form)
        .type("?POL:ReportTitle", "Suppliers")
        .click("?POL:PartiallyReconciled")
        .click("?POL:Sequence")
        .click("?POL:SelectedVendors:Radio2")
        .type("?POL:VendorFrom", "7")
        .press(ui::key::tab)
        .click("?POL:SelectedVendors:Radio3")
        .type("?ImageSize", "12")
        .click("?OK");
    probing.answerMessage("The photograph's height lies between 0 and 10 inches.", 1);
    probing.in(form).type("?ImageSize", "1.5").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    probing.expectDone();
    EXPECT_THAT(states, ElementsAre("", "top ", "top range ", "top range Seven Supply", "top list Seven Supply"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(Decimal::fromText(POL.EqFrom.clipped()), Decimal::fromText("1.5"));
    EXPECT_EQ(POL.Sequence.clipped(), "1");
    EXPECT_EQ(POL.VendorFrom.get(), 7u);
    EXPECT_EQ(POL.SelectedVendors.value, 2);
}

// The two boxes over text fields hold '1' when ticked and a blank when not.
TEST_F(UpdateINMasterListLimitsTest, ThePictureAndTopPriorityBoxesStoreOneOrABlank) {
    user.in(form)
        .type("?POL:ReportTitle", "Boxes")
        .click("?POL:PartiallyReconciled")
        .click("?POL:Sequence")
        .click("?POL:SortDetail")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Sequence.clipped(), "1");
    EXPECT_EQ(POL.SortDetail.clipped(), "1");

    user.in(form).click("?POL:Sequence").click("?POL:SortDetail").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Sequence.clipped(), "");
    EXPECT_EQ(POL.SortDetail.clipped(), "");
}

// The height shows two decimals and the inch sign, and nothing at all when it is zero; typed
// without the sign, it is stored as the number.
TEST_F(UpdateINMasterListLimitsTest, TheHeightShowsInInches) {
    addFormat("IN Master", "Photographs", [] { POL.EqFrom = "1.5"; });
    ProbingUser probing;
    std::vector<std::string> shown;
    probing.probe([&](ui::Window& window) {
        const std::string text = clip(controlOf(window, "?ImageSize").text);
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    });
    probing.in(form)
        .type("?ImageSize", "0")
        .press(ui::key::tab)
        .type("?ImageSize", "2.25")
        .press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    probing.expectDone();
    // As typed, then as the picture shows it once the entry is left.
    EXPECT_THAT(shown, ElementsAre(" 1.50\"", "0", "", "2.25", " 2.25\""));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(Decimal::fromText(POL.EqFrom.clipped()), Decimal::fromText("2.25"));
}

}  // namespace
}  // namespace krv::test
