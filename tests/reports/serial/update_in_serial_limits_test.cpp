/*
 * Tests the serial-limits update form by driving it with a scripted user. Each test sets form
 * controls by name and runs the form as an insert, or as a change of format 1. It then reads that
 * format back and checks its POL fields. The fixture puts job J-1, serialized item HEATER and one
 * job line on file, the line carrying serial WH-1. The first test uses a probing user to record
 * how the window's enabled controls change, and the last sorts previewed pages by their report
 * titles.
 */
#include "reports/serial/update_in_serial_limits.h"

#include "platform/runtime/ui/keys.h"
#include "reports/serial/browse_in_serial_limits.h"
#include "tests/items/probing_user.h"
#include "tests/reports/serial/serial_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The procedure name the form's window carries; the probe filters on it and each scripted `in`
// step targets it.
constexpr const char* serialForm = "UpdateINSerialLimits";

class UpdateINSerialLimitsTest : public SerialTest {
protected:
    // Every test starts with this one job line on file, which ties HEATER's serial WH-1 to job J-1
    // through a ticket dated by `day`.
    UpdateINSerialLimitsTest() {
        addJob("J-1", "Main Street");
        addSerialItem("HEATER", "Water heater");
        addJobLine({.ticket = addTicket(day(3, 3)), .type = "Job", .item = "HEATER", .serial = addSerial("WH-1")},
                   "J-1");
    }

    // Insert uses the default id 0. Change passes the id of the format to reopen, 1 being the
    // format the preceding insert saved, as `readFormat(1)` reads it.
    Response run(Request request, std::uint32_t limitId = 0) { return runForm(UpdateINSerialLimits, request, limitId); }
};

// The jobs are for the report by job only: its type enables Select Jobs, whose box enables the
// job range; the other type disables both and keeps the box, which a tracking format then
// opens cleared.
TEST_F(UpdateINSerialLimitsTest, TheReportTypeEnablesTheJobs) {
    ProbingUser probing;
    std::vector<std::string> states;
    // The probe sees every window the user meets, so windows of other procedures are ignored.
    probing.probe([&](ui::Window& window) {
        if (window.procedureName != serialForm) return;
        // Each enabled control adds its word: all three give "box jobs serials", none gives "".
        const std::string state = std::string(window.isEnabled(window.number("?POL:SelectedJobs")) ? "box " : "") +
                                  (window.isEnabled(window.number("?POL:JobFrom")) ? "jobs " : "") +
                                  (window.isEnabled(window.number("?SerialFrom")) ? "serials" : "");
        // Only changes are kept, so the expected list is the sequence of distinct states, not one
        // entry per probe.
        if (states.empty() || states.back() != state) states.push_back(state);
    });
    // Radio2 enables the box, the box enables the job range, and Select Cost Codes enables the
    // serials. Radio1 then disables the box and the jobs, leaving "serials" alone.
    probing.in(serialForm)
        .type("?POL:ReportTitle", "Jobs")
        .click("?POL:SortDetail:Radio2")
        .click("?POL:SelectedJobs")
        .type("?POL:JobFrom", "J-1")
        .press(ui::key::tab)
        .click("?POL:JobTo")
        .click("?POL:SelectedCostCodes")
        .click("?POL:SortDetail:Radio1")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    probing.expectDone();
    EXPECT_THAT(states, ElementsAre("", "box ", "box jobs ", "box jobs serials", "serials"));
    ASSERT_TRUE(readFormat(1));
    // The last type chosen was Radio1, saved as "T".
    EXPECT_EQ(POL.SortDetail.clipped(), "T");
    EXPECT_EQ(POL.Orientation.clipped(), "P");
    EXPECT_EQ(POL.SelectedJobs.value, 1) << "the box keeps its value";
    EXPECT_EQ(POL.JobTo.clipped(), "J-1") << "the To took the From";

    // The tracking format is reopened and saved unchanged, and saving clears the box that was kept
    // on insert.
    probing.in(serialForm).click("?OK");
    EXPECT_EQ(run(Request::Change, 1), Response::Completed);
    probing.expectDone();
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.SelectedJobs.value, 0) << "a tracking format has no job range";
}

// A serial bound keeps 20 characters, ten in each of two fields, and the entries take no more;
// reopened, the form joins them again.
TEST_F(UpdateINSerialLimitsTest, SerialBoundsAreKeptInTwoFieldsOfTen) {
    // Twenty-five characters are typed, and the field keeps 20. The message about the 5 left over
    // is answered with button 1.
    user.in(serialForm)
        .type("?POL:ReportTitle", "Serials")
        .click("?POL:SelectedCostCodes")
        .type("?SerialFrom", "ABCDEFGHIJKLMNOPQRSTUVWXY")
        .answerMessage("the 5 typed after them were not taken", 1)  // the field holds 20
        .click("?SerialTo")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    // The 20 kept characters split at ten: the first ten go to CostCodeFrom and the next ten to
    // EqFrom.
    EXPECT_EQ(POL.CostCodeFrom.clipped() + "|" + POL.EqFrom.clipped(), "ABCDEFGHIJ|KLMNOPQRST");
    EXPECT_EQ(POL.CostCodeTo.clipped() + "|" + POL.EqTo.clipped(), "ABCDEFGHIJ|KLMNOPQRST") << "the To took the From";

    // Reopening joins the halves into one entry, and saving splits them back the same way.
    user.in(serialForm).click("?OK");
    EXPECT_EQ(run(Request::Change, 1), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.CostCodeFrom.clipped() + "|" + POL.EqFrom.clipped(), "ABCDEFGHIJ|KLMNOPQRST");

    // Defaults asks for confirmation. Answering 1 clears all four serial fields and sets the type
    // back to tracking.
    user.in(serialForm).click("?DEFAULTS");
    user.answerMessage("default limits", 1);
    user.in(serialForm).click("?OK");
    EXPECT_EQ(run(Request::Change, 1), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.CostCodeFrom.clipped() + POL.EqFrom.clipped() + POL.CostCodeTo.clipped() + POL.EqTo.clipped(), "");
    EXPECT_EQ(POL.SortDetail.clipped(), "T");
}

// The form checks nothing of its ranges, and only the item, serial and job To take their From
// when they get the focus empty: a category To keeps what it holds, blank included.
TEST_F(UpdateINSerialLimitsTest, OnlyTheItemSerialAndJobToTakeTheirFrom) {
    // Each To is clicked while still empty. Only the category To stays blank.
    user.in(serialForm)
        .type("?POL:ReportTitle", "Heaters")
        .click("?POL:SelectedCat")
        .type("?POL:CatFrom", "Heaters")
        .click("?POL:CatTo")
        .click("?POL:SelectedPONumbers")
        .type("?POL:POFrom", "HEATER")
        .press(ui::key::tab)
        .click("?POL:POTo")
        .click("?POL:SelectedCostCodes")
        .type("?SerialFrom", "WH-9")
        .click("?SerialTo")
        .click("?POL:SortDetail:Radio2")
        .click("?POL:SelectedJobs")
        .type("?POL:JobFrom", "J-1")
        .press(ui::key::tab)
        .click("?POL:JobTo")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.CatFrom.clipped() + "-" + POL.CatTo.clipped(), "Heaters-");
    EXPECT_EQ(POL.POFrom.clipped() + "-" + POL.POTo.clipped(), "HEATER-HEATER");
    // WH-9 is not on file (only WH-1 is), yet it is saved, because the form checks nothing.
    EXPECT_EQ(POL.CostCodeFrom.clipped() + "-" + POL.CostCodeTo.clipped(), "WH-9-WH-9");
    EXPECT_EQ(POL.JobFrom.clipped() + "-" + POL.JobTo.clipped(), "J-1-J-1");
}

// Each format prints the report of its type, from the browse and from Save and Print alike.
TEST_F(UpdateINSerialLimitsTest, EachFormatPrintsTheReportOfItsType) {
    // Format 1 is tracking and format 2 is by job. The expected titles show the first browse print
    // is by job and the second is tracking.
    addFormat(serial, "Tracking", [] { POL.SortDetail = "T"; });
    addFormat(serial, "By job", [] { POL.SortDetail = "J"; });
    user.in("BrowseINSerialLimits")
        .clickRow("?BROWSE:1", 1)
        .click("?PRINT")
        .clickRow("?BROWSE:1", 2)
        .click("?PRINT")
        .click("?CLOSE");
    BrowseINSerialLimits();
    reopenFiles();
    // The reopened format is switched to by job on screen before Print. The third page is
    // therefore by job even though the form is then cancelled.
    user.in(serialForm).click("?POL:SortDetail:Radio2").click("?PRINT").click("?CANCEL");
    EXPECT_EQ(run(Request::Change, 1), Response::Cancelled);
    user.expectDone();
    std::vector<std::string> titles;
    // Each preview call's lines are printed to one string and named by the title found. A page
    // with neither title is kept whole, so a failure shows it.
    for (const auto& call : previewer.calls()) {
        const std::string page = ::testing::PrintToString(call.pageLines);
        titles.push_back(page.find("Serialized Items by Job") != std::string::npos                   ? "by job"
                         : page.find("Inventory Serial Number Tracking Report") != std::string::npos ? "tracking"
                                                                                                     : page);
    }
    EXPECT_THAT(titles, ElementsAre("by job", "tracking", "by job"));
}

}  // namespace
}  // namespace krv::test
