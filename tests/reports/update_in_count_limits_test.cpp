/*
 * Tests for the count-limits form UpdateINCountLimits. Each test first queues a scripted user's
 * clicks and typing for the named windows, then calls run, which hands the form its request and
 * format much as a browse would and reads back the response. Outcomes are checked by reading the
 * stored format into POL, or by listing every LimList row with userFieldLimits. Together they show
 * that user-defined limits follow the form's OK, Cancel and View, that two check boxes share one
 * stored byte, and how the category and location controls react to focus and to an unknown id.
 */
#include "reports/stock/update_in_count_limits.h"

#include "platform/runtime/ui/keys.h"
#include "tests/reports/stock_reports_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The window name that each scripted step is queued for.
constexpr const char* countForm = "UpdateINCountLimits";

class UpdateINCountLimitsTest : public StockReportsTest {
protected:
    // MAIN is on file before each test, so the location test's second try can be accepted.
    UpdateINCountLimitsTest() {
        addLocation("MAIN");
        addCategory("HARDWARE");
    }

    // A limitId of 0 means a new format and reads nothing; otherwise readFormat loads that record
    // into POL before the form starts. The request must be set before UpdateINCountLimits runs,
    // since it is taken from globalRequest. expectDone fails the test if queued steps were left
    // unused. The stock files are reopened afterwards so that the reads that follow see what the
    // form stored.
    Response run(Request request, std::uint32_t limitId = 0) {
        if (limitId) {
            EXPECT_TRUE(readFormat(limitId));
        }
        globalRequest() = toByte(request);
        UpdateINCountLimits();
        user.expectDone();
        reopenStockFiles();
        return responseOf(globalResponse());
    }

    // The user-defined limits of every format, as "LimitID field=value".
    static std::vector<std::string> userFieldLimits() {
        // Clearing LimList and calling set before looping starts the walk at the first row. next
        // returns 0 while rows remain, and clearError drops the error that ending the walk leaves
        // behind. For a row with LimitID 1, NumericValue 3 and StringValue RED the text is "1
        // 3=RED".
        std::vector<std::string> rows;
        LimList.clear();
        EXPECT_EQ(LimList.set(), 0);
        while (LimList.next() == 0)
            rows.push_back(std::to_string(LL.LimitID.get()) + " " + std::to_string(LL.NumericValue.get()) + "=" +
                           LL.StringValue.clipped());
        clearError();
        return rows;
    }

    // Adds the limit UD3 = RED through the suite's editor from the form's "User Defined".
    ScriptedUser& addRedLimit() {
        // The steps are only queued here, and nothing is stored until run executes the form. The
        // script is returned so that the caller can go on queueing steps in countForm.
        return user.in(countForm)
            .click("?POL:SelectedPONumbers")
            .click("?USERDEFINED")
            .in("BROWSELIMLISTUD")
            .click("?Insert")
            .in("UPDATELIMLISTUD")
            .type("?LL:NumericValue", "3")
            .type("?LL:StringValue", "RED")
            .click("?OK")
            .in("BROWSELIMLISTUD")
            .click("?Close");
    }
};

// A format opened to view shows its user-defined limits to view: none is added, changed or
// deleted.
TEST_F(UpdateINCountLimitsTest, AFormatOpenedToViewShowsItsUserDefinedLimitsToView) {
    addRedLimit().in(countForm).type("?POL:ReportTitle", "Red ones").click("?OK");
    ASSERT_EQ(run(Request::Insert), Response::Completed);
    user.in(countForm)
        .click("?USERDEFINED")
        .in("BROWSELIMLISTUD")
        .clickRow("?List", 1)
        .click("?Change")
        .in("UPDATELIMLISTUD")
        .type("?LL:StringValue", "BLUE")
        .click("?OK")
        .in("BROWSELIMLISTUD")
        .press(ui::key::del)
        .click("?Close")
        .in(countForm)
        .click("?OK");
    // In View mode the OK still gives Cancelled, and neither the change to BLUE nor the delete
    // reaches LimList.
    EXPECT_EQ(run(Request::View, 1), Response::Cancelled);
    EXPECT_THAT(userFieldLimits(), ElementsAre("1 3=RED"));
}

TEST_F(UpdateINCountLimitsTest, UserDefinedLimitsOfANewFormatAreKeptWithItsOk) {
    addRedLimit().in(countForm).type("?POL:ReportTitle", "Red ones").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // A new format is numbered 1 here, which is why readFormat(1) and the "1 3=RED" row both refer
    // to it.
    ASSERT_THAT(storedFormats(), ElementsAre("Red ones | ADM | 0"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.SortDetail.clipped(), "I") << "a new format sorts by item";
    EXPECT_THAT(userFieldLimits(), ElementsAre("1 3=RED"));
}

// The lists added while a new format was edited go with it, so that a later format given the
// same number inherits none of them.
TEST_F(UpdateINCountLimitsTest, UserDefinedLimitsOfANewFormatGoWithItsCancel) {
    // Cancelling the new format must take the RED row with it, even though the editor already
    // saved that row.
    addRedLimit().in(countForm).click("?CANCEL");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_TRUE(storedFormats().empty());
    EXPECT_TRUE(userFieldLimits().empty());

    // This insert would take the number the cancelled format had, so any leftover row would show
    // up under it.
    user.in(countForm).type("?POL:ReportTitle", "Next").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_TRUE(userFieldLimits().empty());
}

// "Include Inactive" and "Show Quantity on Hand" are one stored switch.
TEST_F(UpdateINCountLimitsTest, BothBoxesOfTheOneSwitchStoreTheSameByte) {
    // Each case clicks the named boxes on a fresh format and gives the byte stored afterwards. The
    // ":2" suffix names a second control bound to the same POL field.
    struct Case {
        std::vector<const char*> clicked;
        int stored;
    };
    const std::vector<Case> cases{
        {{"?POL:Unreconciled"}, 1},
        {{"?POL:Unreconciled:2"}, 1},
        {{"?POL:Unreconciled", "?POL:Unreconciled:2"}, 0},
    };
    // Clicking both boxes stores 0: the first click sets the byte to 1 and the second click flips
    // that same byte back.
    for (const Case& c : cases) {
        const std::uint32_t id = addFormat("IN Count", "Switch");
        ScriptedUser& script = user.in(countForm);
        for (const char* box : c.clicked) script.click(box);
        script.click("?OK");
        EXPECT_EQ(run(Request::Change, id), Response::Completed);
        ASSERT_TRUE(readFormat(id));
        EXPECT_EQ(POL.Unreconciled.value, c.stored) << c.clicked.size();
    }
}

TEST_F(UpdateINCountLimitsTest, ACategoryComboNamesItsDropListWhenItGetsTheFocus) {
    const std::uint32_t id = addFormat("IN Count", "Categories", [] { POL.SelectedCat = 1; });
    // REPORTFILTER is preset to the format id, so the check below can see it overwritten when
    // CatTo gets the focus.
    GLO.REPORTFILTER = std::to_string(id);
    user.in(countForm).click("?POL:CatTo").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    EXPECT_EQ(GLO.REPORTFILTER.clipped(), "INM Category");
}

TEST_F(UpdateINCountLimitsTest, AnUnknownLocationOpensThePickerAndACancelKeepsTheFocusThere) {
    const std::uint32_t id = addFormat("IN Count", "Places", [] { POL.SelectedCostCodes = 1; });
    // NOWHERE is not on file, so leaving the field opens BrowseINLoc. Closing that picker has to
    // leave the focus in CostCodeFrom, because the next typing goes into it.
    user.in(countForm).type("?POL:CostCodeFrom", "NOWHERE").press(ui::key::tab);
    user.in("BrowseINLoc").click("?CLOSE");
    user.in(countForm).type("?POL:CostCodeFrom", "MAIN").click("?POL:CostCodeTo").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.CostCodeFrom.clipped(), "MAIN");
    EXPECT_EQ(POL.CostCodeTo.clipped(), "MAIN") << "the blank To took the From when it got the focus";
}

}  // namespace
}  // namespace krv::test
