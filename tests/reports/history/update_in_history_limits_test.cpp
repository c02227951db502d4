/*
 * Drives the UpdateINHistoryLimits form through a scripted user and checks what it saves. Each
 * test first queues typing, clicks and message answers on the form; run() then opens the form with
 * an Insert or Change request and an optional format id, and the queued actions are used up while
 * it runs. readFormat then loads the saved format into POL for the checks. The fixture fixes today
 * at 15 December, adds two items with descriptions and two categories, and files four fiscal
 * periods out of key order.
 */
#include "reports/history/update_in_history_limits.h"

#include "platform/runtime/ui/keys.h"
#include "tests/items/probing_user.h"
#include "tests/reports/history/history_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

// The window name used to address the form in scripts and compared with procedureName when
// probing.
constexpr const char* form = "UpdateINHistoryLimits";

class UpdateINHistoryLimitsTest : public HistoryTest {
protected:
    UpdateINHistoryLimitsTest() {
        user.clock().setDate(day(12, 15));
        addItem({.id = "BOLT", .description = "Hex bolt"});
        addItem({.id = "NUT", .description = "Hex nut"});
        addCategory("HARDWARE");
        addCategory("PLUMBING");
        // Added out of order: the spin range is the lowest and highest by the key.
        addPeriodsForForm({{7, "Jul"}, {2, "Feb"}, {11, "Nov"}, {4, "Apr"}});
    }

    // A limit id of 0 goes with Insert; Change takes an id returned by addFormat.
    Response run(Request request, std::uint32_t limitId = 0) {
        return runForm(UpdateINHistoryLimits, request, limitId);
    }
};

TEST_F(UpdateINHistoryLimitsTest, ANewFormatHasFourKindsOfMovementAndLoadDefaultsPutsThemBack) {
    user.in(form).type("?POL:ReportTitle", "Everything").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding an Inventory History List  (New)"));
    // The only format inserted in a fresh fixture reads back as id 1.
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), history);
    EXPECT_EQ(POL.SortDetail.clipped(), "I");
    EXPECT_EQ(POL.UserID.clipped(), "ADM");
    EXPECT_EQ(POL.Orientation.clipped(), "P");
    // The first four kinds of movement are set on a new format; the two other kinds and the date
    // choice are clear.
    const std::uint8_t kinds[] = {POL.FullyReconciled.value, POL.SelectedCostCodes.value,   POL.SelectedEquipment.value,
                                  POL.SelectedRef.value,     POL.PartiallyReconciled.value, POL.Unreconciled.value,
                                  POL.SelectedDates.value};
    EXPECT_THAT(kinds, ::testing::ElementsAre(1, 1, 1, 1, 0, 0, 0));

    const std::uint32_t id = addFormat(history, "Receipts", [] {
        POL.PartiallyReconciled = 1;
        POL.SelectedDates = 1;
        POL.DateFrom = day(3, 1);
        POL.Orientation = "L";
    });
    // Load Defaults, once confirmed, clears the date choice and receipts and sets the four default
    // kinds again, while the title stays; the last message shown carries the exclamation icon.
    user.in(form).click("?DEFAULTS");
    user.answerMessage("default limits", 1);
    user.in(form).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().back().request.icon, ui::MessageIcon::Exclamation);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Receipts");
    EXPECT_EQ(POL.PartiallyReconciled.value, 0);
    EXPECT_EQ(POL.SelectedDates.value, 0);
    EXPECT_EQ(POL.DateFrom.get(), 0);
    EXPECT_EQ(POL.SelectedRef.value, 1);
    EXPECT_EQ(POL.SortDetail.clipped(), "I");
}

// The fiscal spins run from the lowest to the highest period on file; F2 opens the period
// picker, the To takes the From when it gets the focus, and a number outside is refused.
TEST_F(UpdateINHistoryLimitsTest, FiscalPeriodsComeFromThePickerWithinThePeriodsOnFile) {
    const std::uint32_t id = addFormat(history, "Periods", [] { POL.SelectedVendors = 1; });
    user.in(form).click("?POL:VendorFrom").press(ui::key::f2);
    // The picker lists the periods from highest to lowest key (11, 7, 4, 2), so row 3 selects
    // period 4.
    user.in("BROWSEGLFISCAL").clickRow("?List", 3).click("?Select");  // 11, 7, 4, 2: the third is 4
    // Typing 12 and tabbing away is refused because the range is 2 to 11, the lowest and highest
    // keys on file, not 1 to 12.
    user.in(form).click("?POL:VendorTo").type("?POL:VendorTo", "12").press(ui::key::tab);
    user.answerMessage("must be from 2 to 11.", 1);
    user.in(form).type("?POL:VendorTo", "11").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.VendorFrom.get(), 4u);
    EXPECT_EQ(POL.VendorTo.get(), 11u);

    const std::uint32_t copied = addFormat(history, "Copied", [] {
        POL.SelectedVendors = 1;
        POL.VendorFrom = 7;
    });
    // Only clicking into the To, without typing, is enough for it to take the From's 7.
    user.in(form).click("?POL:VendorTo").click("?OK");
    EXPECT_EQ(run(Request::Change, copied), Response::Completed);
    ASSERT_TRUE(readFormat(copied));
    EXPECT_EQ(POL.VendorTo.get(), 7u) << "the To took the From";
}

TEST_F(UpdateINHistoryLimitsTest, DatesComeFromTheCalendarAndItemsShowTheirDescriptions) {
    const std::uint32_t id = addFormat(history, "Dates", [] {
        POL.SelectedDates = 1;
        POL.SelectedPONumbers = 1;
    });
    user.in(form).click("?POL:DateFrom").press(ui::key::f2).answerCalendar(day(3, 1));
    // BOLT is on file, so tabbing opens no picker; clicking into POTo then copies BOLT over.
    user.in(form).type("?POL:POFrom", "BOLT").press(ui::key::tab).click("?POL:POTo");
    user.in(form).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.DateFrom.get(), day(3, 1));
    EXPECT_EQ(POL.POFrom.clipped(), "BOLT");
    EXPECT_EQ(POL.POTo.clipped(), "BOLT") << "a known id opened no picker, and the To took the From";
}

// The To item filled from the From as it gets the focus shows the From's description too.
TEST_F(UpdateINHistoryLimitsTest, TheToItemFilledFromTheFromShowsItsDescription) {
    const std::uint32_t id = addFormat(history, "Items", [] { POL.SelectedPONumbers = 1; });
    // The probe callback sees windows as the script runs; each time the form is seen, the To
    // description is captured, so the value checked is the last one seen before Cancel.
    ProbingUser probing;
    std::string toDescription;
    probing.probe([&](ui::Window& window) {
        if (window.procedureName == form) toDescription = clip(controlOf(window, "?ItemToDesc").text);
    });
    probing.in(form).type("?POL:POFrom", "BOLT").press(ui::key::tab).click("?POL:POTo").click("?CANCEL");
    // Cancel saves nothing; only the description shown on screen is under test.
    EXPECT_EQ(runForm(UpdateINHistoryLimits, Request::Change, id), Response::Cancelled);
    probing.expectDone();
    EXPECT_EQ(toDescription, "Hex bolt");
}

// Accepting a category arms the next OK: it moves the focus on instead of saving.
TEST_F(UpdateINHistoryLimitsTest, ACategoryArmsOkToMoveOn) {
    const std::uint32_t id = addFormat(history, "Categories", [] { POL.SelectedCat = 1; });
    // After HARDWARE is accepted, this first OK only moves the focus on.
    user.in(form).type("?POL:CatFrom", "HARDWARE").press(ui::key::tab).click("?OK");
    // PLUMBING arms OK again, so the first OK here moves on and the second saves.
    user.in(form).type("?POL:CatTo", "PLUMBING").press(ui::key::tab).click("?OK").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.CatFrom.clipped(), "HARDWARE");
    EXPECT_EQ(POL.CatTo.clipped(), "PLUMBING");
}

// Ctrl+' brings back what the last format saved through the form held, check boxes included.
TEST_F(UpdateINHistoryLimitsTest, CtrlQuoteRecallsTheLastSavedFormatsChoices) {
    // A new format has both boxes clear, so one click each saves them as set.
    user.in(form).type("?POL:ReportTitle", "First").click("?POL:Unreconciled").click("?POL:PartiallyReconciled")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Each box is clicked twice, which leaves it as it was, then Ctrl+' brings back the first
    // format's set value; format 2 therefore saves both boxes as 1.
    user.in(form).type("?POL:ReportTitle", "Second").click("?POL:Unreconciled").click("?POL:Unreconciled")
        .press(ui::key::ctrlQuote).click("?POL:PartiallyReconciled").click("?POL:PartiallyReconciled")
        .press(ui::key::ctrlQuote).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_TRUE(readFormat(2));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Second");
    EXPECT_EQ(POL.Unreconciled.value, 1);
    EXPECT_EQ(POL.PartiallyReconciled.value, 1);
}

}  // namespace
}  // namespace krv::test
