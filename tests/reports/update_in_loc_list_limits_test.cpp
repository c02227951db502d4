/*
 * Tests for the location-list form UpdateINLocListLimits. The fixture pins the clock and puts two
 * places, MAIN and VAN, on file. run then drives the form for an insert or a change and reopens
 * the files, and readFormat brings the stored record back into POL for checking. The tests cover
 * what a new format stores, recalling the last saved format's choices with Ctrl+', the location
 * picker opened by an unknown id, the controls this form does not have, and ranges that are saved
 * as typed even when reversed or compared as text.
 */
#include "reports/listing/update_in_loc_list_limits.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/ui/keys.h"
#include "tests/reports/report_formats_fixture.h"
#include "tests/support/place_fixtures.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

// The window the scripted steps go to. locationList is the report name a format of this form
// stores and the one addFormat is given.
constexpr const char* locListForm = "UpdateINLocListLimits";
constexpr const char* locationList = "IN Location";

class UpdateINLocListLimitsTest : public ReportFormatsTest {
protected:
    // The fixed date lets the first test compare ModifyDate exactly. INLoc and INBin must be open
    // before addPlace can write the places.
    UpdateINLocListLimitsTest() {
        user.clock().setDate(dateFromCivil(2026, 12, 15));
        EXPECT_EQ(openFiles({&INLoc, &INBin}), 0);
        addPlace("MAIN", "A1", "Main warehouse");
        addPlace("VAN", "BACK", "Service van");
    }

    // Runs the form for `request` on the format `limitId` (0: a new one), as its browse does.
    Response run(Request request, std::uint32_t limitId = 0) {
        if (limitId) {
            EXPECT_TRUE(readFormat(limitId));
        }
        // The request is read from globalRequest, so it has to be set before the form runs.
        globalRequest() = toByte(request);
        UpdateINLocListLimits();
        user.expectDone();
        reopenFiles();
        // After reopenFiles, INLoc and INBin are opened again, so that tests can go on adding
        // places after a run.
        EXPECT_EQ(openFiles({&INLoc, &INBin}), 0);
        return responseOf(globalResponse());
    }
};

// The test types a From and then only clicks the To. The blank To takes the From, so both store
// MAIN.
TEST_F(UpdateINLocListLimitsTest, ANewFormatHasNoOwnerAndKeepsItsRangeAndAreas) {
    user.in(locListForm)
        .type("?POL:ReportTitle", "Warehouses")
        .click("?POL:SelectedCostCodes")
        .type("?POL:CostCodeFrom", "MAIN")
        .click("?POL:CostCodeTo")
        .click("?POL:SelectedPONumbers")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding an Inventory Location List  (New)"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), locationList);
    EXPECT_EQ(POL.UserID.clipped(), "") << "the form names no owner";
    // Locked is stored as 0 and ModifyDate is stored as the clock's date.
    EXPECT_EQ(POL.Locked.value, 0);
    EXPECT_EQ(POL.SelectedCostCodes.value, 1);
    EXPECT_EQ(POL.CostCodeFrom.clipped(), "MAIN");
    EXPECT_EQ(POL.CostCodeTo.clipped(), "MAIN") << "the blank To took the From when it got the focus";
    EXPECT_EQ(POL.SelectedPONumbers.value, 1);
    EXPECT_EQ(POL.Orientation.clipped(), "P");
    EXPECT_EQ(POL.ModifyDate.get(), dateFromCivil(2026, 12, 15));
}

// Ctrl+' on each of the form's data controls recalls the last saved format's choice.
TEST_F(UpdateINLocListLimitsTest, CtrlQuoteRecallsTheLastSavedFormatsChoices) {
    user.in(locListForm)
        .type("?POL:ReportTitle", "First")
        .click("?POL:SelectedCostCodes")
        .type("?POL:CostCodeFrom", "MAIN")
        .type("?POL:CostCodeTo", "VAN")
        .click("?POL:SelectedPONumbers")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Clicking a box twice brings it back to 0, and Ctrl+' then recalls 1 from the first format,
    // so both ranges end up on again.
    user.in(locListForm)
        .type("?POL:ReportTitle", "Second")
        .click("?POL:SelectedCostCodes")
        .click("?POL:SelectedCostCodes")
        .press(ui::key::ctrlQuote)
        .click("?POL:SelectedPONumbers")
        .click("?POL:SelectedPONumbers")
        .press(ui::key::ctrlQuote)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_TRUE(readFormat(2));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Second");
    EXPECT_EQ(POL.SelectedCostCodes.value, 1);
    EXPECT_EQ(POL.SelectedPONumbers.value, 1);
}

TEST_F(UpdateINLocListLimitsTest, AnUnknownLocationOpensThePickerAndACancelKeepsTheFocusThere) {
    const std::uint32_t id = addFormat(locationList, "Places", [] { POL.SelectedCostCodes = 1; });
    // This time the unknown id goes into the To field. After the picker is closed with CLOSE, VAN
    // typed into the same field is accepted.
    user.in(locListForm).type("?POL:CostCodeTo", "NOWHERE").press(ui::key::tab);
    user.in("BrowseINLoc").click("?CLOSE");
    user.in(locListForm).type("?POL:CostCodeTo", "VAN").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Changing an Inventory Location List  (Places)"));
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.CostCodeTo.clipped(), "VAN");
}

// The form has no owner list, lock or Load Defaults: a format locked elsewhere opens for a
// change here, and its owner stays as stored.
TEST_F(UpdateINLocListLimitsTest, ALockedFormatOfAnotherOwnerOpensEditableAndKeepsItsOwner) {
    addUser("BOB");
    const std::uint32_t id = addFormat(locationList, "Bob's", [] {
        POL.UserID = "BOB";
        POL.Locked = 1;
    });
    // Each pass queues a click on a control this form lacks, in a separate ScriptedUser. The form
    // fails with ScriptFailure, and the check after it shows the files can still be opened.
    for (const char* missing : {"?DEFAULTS", "?POL:Locked", "?POL:UserID"}) {
        SCOPED_TRACE(missing);
        ScriptedUser trying(user.clock());
        trying.in(locListForm).click(missing);
        ASSERT_TRUE(readFormat(id));
        globalRequest() = toByte(Request::Change);
        EXPECT_THROW(UpdateINLocListLimits(), ScriptFailure);
        EXPECT_EQ(openFiles({&POLimits, &INMaster, &INLoc, &INBin}), 0);
    }
    // The format can still be changed here: the title is updated, while its owner BOB and its lock
    // are stored again as read.
    user.in(locListForm).type("?POL:ReportTitle", "Mine too").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Mine too");
    EXPECT_EQ(POL.UserID.clipped(), "BOB");
    EXPECT_EQ(POL.Locked.value, 1);
}

// OK saves what is shown: a blank title and a From after its To; the format then prints
// nothing and says why.
TEST_F(UpdateINLocListLimitsTest, OkSavesABlankTitleAndAReversedRange) {
    // No title is typed, and the From comes after the To. OK still stores both.
    user.in(locListForm)
        .click("?POL:SelectedCostCodes")
        .type("?POL:CostCodeFrom", "VAN")
        .type("?POL:CostCodeTo", "MAIN")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_TRUE(POL.ReportTitle.blank());
    EXPECT_EQ(POL.CostCodeFrom.clipped() + "-" + POL.CostCodeTo.clipped(), "VAN-MAIN");
}

// Ids of digits are text: "100" sorts before "20", so that range lists the ids between them.
TEST_F(UpdateINLocListLimitsTest, IdsOfDigitsCompareAsTheirKeysSort) {
    // Both ids are compared as text: "100" comes before "20", so the range is in order and not
    // reversed.
    addPlace("100", "A", "Yard one hundred");
    addPlace("20", "A", "Yard twenty");
    user.in(locListForm)
        .type("?POL:ReportTitle", "Yards")
        .click("?POL:SelectedCostCodes")
        .type("?POL:CostCodeFrom", "100")
        .type("?POL:CostCodeTo", "20")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // The second expectDone confirms that no message or window was left waiting.
    user.expectDone();
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.CostCodeFrom.clipped() + "-" + POL.CostCodeTo.clipped(), "100-20");
}

}  // namespace
}  // namespace krv::test
