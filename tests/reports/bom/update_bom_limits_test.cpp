/*
 * Drives the UpdateBOMLimits form through scripted and probing users and checks the
 * bill-of-materials format it stores. run() reads a stored format when given its id, sets the
 * global request, runs the form, reopens the files and returns the response; listRows() reads a
 * format's list rows back from LimList. The tests cover which controls the report type, selection
 * and kind show, how the job picker opens, adding and deleting categories through
 * SelectCategories, cancelling a new format, and what SelectCategories answers for each request.
 * The user's steps are scripted before the form runs, and expectDone checks that all of them were
 * taken.
 */
#include "reports/bom/update_bom_limits.h"

#include <gmock/gmock.h>

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "reports/bom/select_categories.h"
#include "tests/items/probing_user.h"
#include "tests/reports/bom/bom_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* form = "UpdateBOMLimits";

class UpdateBOMLimitsTest : public BomTest {
protected:
    // SelectCategories lists these as row 1 (KITS) and row 2 (PIPES).
    UpdateBOMLimitsTest() {
        addCategory("KITS");
        addCategory("PIPES");
        EXPECT_EQ(openFiles({&LimList}), 0);
    }

    // A limitId of 0 stands for a new format, so nothing is read before the form runs.
    Response run(Request request, std::uint32_t limitId = 0) {
        if (limitId) {
            EXPECT_TRUE(readFormat(limitId));
        }
        globalRequest() = toByte(request);
        UpdateBOMLimits();
        reopenFiles();
        return responseOf(globalResponse());
    }

    // Scans the whole list file and keeps one format's rows as "type value". clearError runs once
    // the scan has ended on its last failing read.
    static std::vector<std::string> listRows(std::uint32_t limitId) {
        std::vector<std::string> rows;
        LimList.clear();
        EXPECT_EQ(LimList.set(), 0);
        while (LimList.next() == 0)
            if (LL.LimitID.get() == limitId) rows.push_back(LL.LimitType.clipped() + " " + LL.StringValue.clipped());
        clearError();
        return rows;
    }
};

// What the form shows: the job only for a job scope (its entry without a prompt of its own),
// the item entries for a range, Edit List for a list, and the labels of the kind reported on.
TEST_F(UpdateBOMLimitsTest, TheReportTypeSelectionAndKindDecideWhatTheFormShows) {
    ProbingUser probing;
    std::vector<std::string> states;
    bool jobPrompt = false;
    // Each time the form's window is probed, records which of the job, exclude, range, described
    // and list controls are shown, plus the first sort label. A state is kept only when it differs
    // from the last one.
    probing.probe([&](ui::Window& window) {
        if (window.procedureName != form) return;
        for (int n = 1; n <= window.controlCount(); ++n)
            jobPrompt =
                jobPrompt || (window.control(n).type == ui::ControlType::Prompt && window.control(n).text == "Job");
        std::string state = std::string(controlOf(window, "?POL:JobFrom").hide ? "" : "job ") +
                            (controlOf(window, "?POL:PartiallyReconciled").hide ? "" : "exclude ") +
                            (controlOf(window, "?POL:POFrom").hide ? "" : "range ") +
                            (controlOf(window, "?ITEMTODESC").hide ? "" : "described ") +
                            (controlOf(window, "?EDITLIST").hide ? "" : "list ") +
                            controlOf(window, "?POL:SortDetail:Radio1").text;
        if (states.empty() || states.back() != state) states.push_back(state);
    });
    probing.in(form)
        .type("?POL:ReportTitle", "Tower job")
        .click("?POL:Sequence:Radio3")
        .click("?POL:SelectedPONumbers:Radio2")
        .click("?POL:SelectedPONumbers:Radio3")
        .click("?POL:SelectedRef:Radio2")
        .click("?POL:SelectedRef:Radio1")
        .click("?POL:Sequence:Radio1")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    probing.expectDone();
    // The job report shows job and exclude, a range adds the item entries and their description,
    // and a list swaps them for Edit List. The second SelectedRef choice relabels the sort to
    // Assembly Item, and going back to the first report hides job and exclude.
    EXPECT_THAT(states, ElementsAre("by Bundle Item", "job exclude by Bundle Item",
                                    "job exclude range described by Bundle Item", "job exclude list by Bundle Item",
                                    "job exclude list by Assembly Item", "job exclude list by Bundle Item",
                                    "list by Bundle Item"));
    EXPECT_FALSE(jobPrompt);
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), "IN Bill of Materials");
    EXPECT_EQ(POL.Sequence.clipped(), "1");
    EXPECT_EQ(POL.SortDetail.clipped(), "B");
    // The third selection choice, the list, is stored as 2.
    EXPECT_EQ(POL.SelectedPONumbers.value, 2);
}

// F2 in the job entry opens nothing; the job's own button opens its picker.
TEST_F(UpdateBOMLimitsTest, OnlyTheJobsButtonOpensItsPickerNotF2) {
    addJob("TOWER", "Tower block");
    user.in(form)
        .type("?POL:ReportTitle", "Tower job")
        .click("?POL:Sequence:Radio3")
        .click("?POL:JobFrom")
        .press(ui::key::f2)
        .click("?CALLLOOKUP:3");
    // Only the button's click is scripted to open the job browser, so the F2 pressed before it
    // must have opened nothing.
    user.in("BROWSEJCHEADER").clickRow("?List", 1).click("?Select");
    user.in(form).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    user.expectDone();
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.JobFrom.clipped(), "TOWER");
}

TEST_F(UpdateBOMLimitsTest, CategoriesAreAddedThroughThePickerAndDeletedOnConfirmation) {
    const std::uint32_t id = addBomFormat("Kits", [] {});
    // Row 1 is picked twice, so KITS is added twice; the third picker is closed and adds nothing.
    user.in(form).click("?INSERT");
    user.in("SelectCategories").clickRow("?LIST", 1).click("?SELECT");
    user.in(form).click("?INSERT");
    user.in("SelectCategories").clickRow("?LIST", 1).click("?SELECT");
    user.in(form).click("?INSERT");
    user.in("SelectCategories").click("?CLOSE");
    user.in(form).clickRow("?LIST", 1).click("?DELETE");
    // The first delete is answered with the second button and kept; the second is confirmed,
    // leaving one KITS row.
    user.answerMessage("Are you sure you want to delete|the highlighted record?", 2);
    user.in(form).clickRow("?LIST", 1).click("?DELETE");
    user.answerMessage("Are you sure you want to delete|the highlighted record?", 1);
    user.in(form).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    user.expectDone();
    EXPECT_THAT(listRows(id), ElementsAre("Categories KITS"));
}

// A new format given up leaves no list rows behind.
TEST_F(UpdateBOMLimitsTest, ACancelledNewFormatTakesItsListRowsAlong) {
    const std::uint32_t kept = addBomFormat("Kept", [] {});
    addListRow(kept, "Categories", "PIPES");
    user.in(form).click("?INSERT");
    user.in("SelectCategories").clickRow("?LIST", 2).click("?SELECT");
    user.in(form).click("?CANCEL");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    user.expectDone();
    EXPECT_THAT(storedFormats(), ElementsAre("Kept | ADM | 0"));
    // The given-up format would have taken the id after kept, and no rows remain under it.
    EXPECT_THAT(listRows(kept + 1), ElementsAre());
    EXPECT_THAT(listRows(kept), ElementsAre("Categories PIPES"));
}

TEST_F(UpdateBOMLimitsTest, SelectCategoriesAnswersByItsRequest) {
    // Under Select, a picked row completes and leaves its category in DPL, while closing the
    // picker cancels. With no request, closing still completes.
    user.in("SelectCategories").clickRow("?LIST", 2).click("?SELECT");
    globalRequest() = toByte(Request::Select);
    SelectCategories();
    EXPECT_EQ(responseOf(globalResponse()), Response::Completed);
    EXPECT_EQ(DPL.StringVal.clipped(), "PIPES");

    user.in("SelectCategories").click("?CLOSE");
    globalRequest() = toByte(Request::Select);
    SelectCategories();
    EXPECT_EQ(responseOf(globalResponse()), Response::Cancelled);

    user.in("SelectCategories").click("?CLOSE");
    globalRequest() = toByte(Request::None);
    SelectCategories();
    EXPECT_EQ(responseOf(globalResponse()), Response::Completed);
    user.expectDone();
}

}  // namespace
}  // namespace krv::test
