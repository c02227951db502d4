/*
 * Drives the reorder format form through scripted input and checks the POLimits row it writes, the
 * messages it shows and what it prints. Every test starts with a fixed date and the items BOLT and
 * NUT on file. `run` hands the request, and for Change or View the current format, to runForm,
 * which calls the form and reopens the files afterwards. Some tests call the form directly with
 * their own ScriptedUser and expect ScriptFailure when a control the script uses is disabled.
 * recalledFields flattens a format's history-recalled fields into one text, so two formats can be
 * compared.
 */
#include "reports/stock/update_in_reorder_limits.h"

#include "reports/stock/print_in_reorder.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/probing_user.h"
#include "tests/reports/report_formats_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The procedure name the script uses to address the form window.
constexpr const char* reorderForm = "UpdateINReorderLimits";

class ReportFormatFormTest : public ReportFormatsTest {
protected:
    // The fixed date makes ModifyDate checks exact, and two items let an item range have distinct
    // ends.
    ReportFormatFormTest() {
        user.clock().setDate(dateFromCivil(2026, 12, 15));
        addItem({.id = "BOLT", .reorderLevel = "5"});
        addItem({.id = "NUT", .reorderLevel = "5"});
    }

    // Runs the form for `request` on the format `limitId` (0: a new one), as its browse does.
    Response run(Request request, std::uint32_t limitId = 0) {
        return runForm(UpdateINReorderLimits, request, limitId);
    }

    // What a format holds of the fields the history key recalls, one text.
    static std::string recalledFields(std::uint32_t limitId) {
        // A missing format gives a text rather than a failure, so a comparison shows which LimitID
        // was absent.
        if (!readFormat(limitId)) return "no format " + std::to_string(limitId);
        // Fields are joined by "|" and each range by "-", for example
        // "Fasteners|BOB|1|1|1|BOLT-NUT|1|Bolts-Nuts|L".
        return POL.ReportTitle.clipped() + "|" + POL.UserID.clipped() + "|" + std::to_string(POL.Locked.value) + "|" +
               std::to_string(POL.Unreconciled.value) + "|" + std::to_string(POL.SelectedPONumbers.value) + "|" +
               POL.POFrom.clipped() + "-" + POL.POTo.clipped() + "|" + std::to_string(POL.SelectedCat.value) + "|" +
               POL.CatFrom.clipped() + "-" + POL.CatTo.clipped() + "|" + POL.Orientation.clipped();
    }
};

TEST_F(ReportFormatFormTest, ANewFormatIsTheReportsAndTheUsersWithItsLimits) {
    user.in(reorderForm)
        .type("?POL:ReportTitle", "Fasteners")
        .click("?POL:SelectedPONumbers")
        .type("?POL:POFrom", "BOLT")
        .click("?POL:POTo")
        .click("?OK");
    // An Insert on an empty file yields LimitID 1, and the caption shows "(New)".
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding a Reorder Report  (New)"));
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.Report.clipped(), reorder);
    EXPECT_EQ(POL.UserID.clipped(), "ADM");
    EXPECT_EQ(POL.ReportTitle.clipped(), "Fasteners");
    EXPECT_EQ(POL.SelectedPONumbers.value, 1);
    EXPECT_EQ(POL.POTo.clipped(), "BOLT") << "the blank To took the From when it got the focus";
    // A new format defaults to portrait, "P".
    EXPECT_EQ(POL.Orientation.clipped(), "P");
    EXPECT_EQ(POL.ModifyDate.get(), dateFromCivil(2026, 12, 15));
}

// A title longer than the format keeps is cut at its width, and the person is told so.
TEST_F(ReportFormatFormTest, ATitleTooLongIsCutWithAMessage) {
    // The typed title is 49 characters. 40 are kept and 49 - 40 = 9 are dropped, and the message
    // states both numbers.
    user.in(reorderForm)
        .type("?POL:ReportTitle", "Fasteners and fixings for the Lakeside Clinic job")
        .answerMessage("Report Title holds at most 40 characters: the 9 typed after them were not taken.", 1)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Fasteners and fixings for the Lakeside C");
}

TEST_F(ReportFormatFormTest, AnUnknownItemOpensThePickerAndACancelKeepsTheFocusThere) {
    const std::uint32_t id = addFormat(reorder, "Items", [] { POL.SelectedPONumbers = 1; });
    // WIDGET is not on file, so leaving the field opens the item picker.
    user.in(reorderForm).type("?POL:POFrom", "WIDGET").press(ui::key::tab);
    user.in("BrowseINMaster").click("?CLOSE");
    // Closing the picker left the focus on POFrom, so this typing replaces WIDGET there.
    user.in(reorderForm).type("?POL:POFrom", "NUT").click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    EXPECT_THAT(user.transcriptText(), HasSubstr("Changing a Reorder Report  (Items)"));
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.POFrom.clipped(), "NUT");
}

TEST_F(ReportFormatFormTest, LoadDefaultsKeepsTheTitleAndNothingIsStoredUntilOk) {
    // A title filling all 40 characters, to show that Load Defaults leaves the title untouched.
    const std::string title(40, 'T');
    const std::uint32_t id = addFormat(reorder, title.c_str(), [] {
        POL.SelectedCat = 1;
        POL.CatFrom = "A";
        POL.Unreconciled = 1;
        POL.Orientation = "L";
    });
    user.in(reorderForm).click("?DEFAULTS");
    user.answerMessage("Are you sure you want to replace the displayed|limits with default limits?", 1);
    user.in(reorderForm).click("?CANCEL");
    // Cancel after loading defaults leaves the stored limits as they were.
    EXPECT_EQ(run(Request::Change, id), Response::Cancelled);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Confirm Loading Default Limits");
    EXPECT_EQ(user.messages()[0].request.icon, ui::MessageIcon::Question);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.CatFrom.clipped(), "A") << "Cancel leaves the stored format";

    user.in(reorderForm).click("?DEFAULTS");
    user.answerMessage("default limits", 1);
    user.in(reorderForm).click("?OK");
    // OK stores the defaults: the category range, Unreconciled and its select box are cleared,
    // while the title and report are kept.
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.ReportTitle.clipped(), title);
    EXPECT_EQ(POL.SelectedCat.value, 0);
    EXPECT_EQ(POL.CatFrom.clipped(), "");
    EXPECT_EQ(POL.Unreconciled.value, 0);
    EXPECT_EQ(POL.Report.clipped(), reorder);
}

TEST_F(ReportFormatFormTest, ALockedFormatOfAnotherOwnerOpensWithItsLimitsDisabled) {
    addUser("BOB");
    const std::uint32_t id = addFormat(reorder, "Bob's", [] {
        POL.UserID = "BOB";
        POL.Locked = 1;
    });
    {
        // A separate ScriptedUser, scoped to the block, whose typing into the disabled title makes
        // the form throw.
        ScriptedUser trying(user.clock());
        trying.in(reorderForm).type("?POL:ReportTitle", "Mine now");
        ASSERT_TRUE(readFormat(id));
        globalRequest() = toByte(Request::Change);
        EXPECT_THROW(UpdateINReorderLimits(), ScriptFailure) << "the title cannot be typed in";
        // Reopens the files the form had open when it threw.
        EXPECT_EQ(openFiles({&POLimits, &INMaster}), 0);
    }
    user.in(reorderForm).click("?OK");
    EXPECT_EQ(run(Request::Change, id), Response::Completed);
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Bob's");
    // OK on the disabled form keeps BOB's title, and only ModifyDate changes.
    EXPECT_EQ(POL.ModifyDate.get(), dateFromCivil(2026, 12, 15)) << "OK only stamps the date";
}

// Only a format's owner, or a user with every right, hands it to another or locks it; another
// user with the item right changes its limits.
TEST_F(ReportFormatFormTest, OnlyTheOwnerOrAUserWithEveryRightSetsTheOwnerAndTheLock) {
    addUser("BOB");
    UserFile.clear();
    USR.UserID = "SUE";
    USR.ItemRights = 1;  // items only
    ASSERT_EQ(UserFile.add(), 0);
    // An unlocked format owned by BOB, which each case tries to lock.
    const std::uint32_t id = addFormat(reorder, "Bob's", [] { POL.UserID = "BOB"; });
    struct Case {
        const char* user;
        bool takesOver;
    };
    // SUE has only the item right, ADM has every right, and BOB owns the format.
    for (const Case& c : {Case{"SUE", false}, Case{"ADM", true}, Case{"BOB", true}}) {
        SCOPED_TRACE(c.user);
        GLO.USERID = c.user;
        ScriptedUser trying(user.clock());
        // Locked is ticked and then saved.
        trying.in(reorderForm).click("?POL:Locked").click("?OK");
        ASSERT_TRUE(readFormat(id));
        globalRequest() = toByte(Request::Change);
        if (c.takesOver) {
            // When allowed, the script plays out without a throw.
            UpdateINReorderLimits();
        } else {
            EXPECT_THROW(UpdateINReorderLimits(), ScriptFailure) << "the lock cannot be clicked";
        }
        EXPECT_EQ(openFiles({&POLimits, &INMaster, &UserFile}), 0);
        ASSERT_TRUE(readFormat(id));
        EXPECT_EQ(POL.Locked.value, c.takesOver ? 1 : 0);
        // Unlocks the format again so the next case starts from the same state.
        POL.Locked = 0;
        ASSERT_EQ(POLimits.put(), 0);
    }
}

TEST_F(ReportFormatFormTest, SaveAndPrintThenCancelOfANewFormatLeavesNoRow) {
    // Save and Print in the form prints the limits as shown.
    user.in(reorderForm).type("?POL:ReportTitle", "Tried once").click("?PRINT");
    user.in(reorderForm).click("?CANCEL");
    // Cancelling afterwards leaves no format, even though the print used the typed title.
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    ASSERT_EQ(previewer.calls().size(), 1u) << "the format printed as shown";
    EXPECT_THAT(::testing::PrintToString(previewer.calls()[0].pageLines), HasSubstr("Report Title: Tried once"));
    EXPECT_TRUE(storedFormats().empty());
}

TEST_F(ReportFormatFormTest, SaveAndPrintThenOkOfANewFormatStoresItOnce) {
    user.in(reorderForm).type("?POL:ReportTitle", "Printed").click("?PRINT");
    // A second edit and OK after Save and Print updates the same format rather than adding one.
    user.in(reorderForm).type("?POL:ReportTitle", "Printed and kept").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(storedFormats(), ElementsAre("Printed and kept | ADM | 0"));
}

TEST_F(ReportFormatFormTest, ASaveAndPrintThatCannotWriteSaysSoAndPrintsNothing) {
    const std::uint32_t id = addFormat(reorder, "Stored");
    // Every update of POLimits is refused, so saving the changed title fails.
    runSql(folder, "CREATE TRIGGER refuse BEFORE UPDATE ON POLimits BEGIN SELECT RAISE(ABORT, 'refused'); END");
    user.in(reorderForm).type("?POL:ReportTitle", "Changed").click("?PRINT");
    user.answerMessage("Saving POLimits", 1);
    user.in(reorderForm).click("?CANCEL");
    EXPECT_EQ(run(Request::Change, id), Response::Cancelled);
    // The failed save stops the print.
    EXPECT_TRUE(previewer.calls().empty());
}

// OK checks nothing of the limits: a blank title and a From after its To are saved as shown,
// and the format then prints nothing, saying why.
TEST_F(ReportFormatFormTest, OkSavesABlankTitleAndAReversedRangeThatPrintsNothing) {
    user.in(reorderForm)
        .click("?POL:SelectedPONumbers")
        .type("?POL:POFrom", "NUT")
        .type("?POL:POTo", "BOLT")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_TRUE(readFormat(1));
    EXPECT_TRUE(POL.ReportTitle.blank());
    EXPECT_EQ(POL.POFrom.clipped() + "-" + POL.POTo.clipped(), "NUT-BOLT");

    // The answer is queued before printing because the print shows the message.
    user.answerMessage("Your Limits have excluded both records!", 1);
    // Prints through the fixture, which sets REPORTFILTER to "1" as the browse would.
    print(1, PrintINReorder);
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().back().request.title, "Nothing to Print...");
}

// The history key (Ctrl+') puts back, in each field of the form, what the last format saved
// held; a select box put back enables its group, so that its range can be put back too.
TEST_F(ReportFormatFormTest, TheHistoryKeyPutsBackEveryFieldOfTheLastSavedFormat) {
    addUser("BOB");
    addCategory("Bolts");
    addCategory("Nuts");
    user.in(reorderForm)
        .type("?POL:ReportTitle", "Fasteners")
        .press(ui::key::tab)
        .choose("?POL:UserID", 2)
        .click("?POL:Locked")
        .click("?POL:Unreconciled")
        .click("?POL:SelectedPONumbers")
        .type("?POL:POFrom", "BOLT")
        .type("?POL:POTo", "NUT")
        .click("?POL:SelectedCat")
        .choose("?POL:CatFrom", 1)
        .choose("?POL:CatTo", 2)
        .click("?POL:Orientation:Radio2")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_EQ(recalledFields(1), "Fasteners|BOB|1|1|1|BOLT-NUT|1|Bolts-Nuts|L");

    constexpr int historyKey = 734;
    // Radio1 is focused, yet the key puts back the stored "L" of the orientation group.
    for (const char* field :
         {"?POL:ReportTitle", "?POL:UserID", "?POL:Locked", "?POL:Unreconciled", "?POL:SelectedPONumbers",
          "?POL:POFrom", "?POL:POTo", "?POL:SelectedCat", "?POL:CatFrom", "?POL:CatTo", "?POL:Orientation:Radio1"})
        user.in(reorderForm).focusOn(field).press(historyKey);
    user.in(reorderForm).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // A second new format filled only by the key must equal the first one field by field.
    EXPECT_EQ(recalledFields(2), recalledFields(1));
}

// A format opened to view (a user without the item right pressing Change) shows it as stored:
// nothing typed, ticked, chosen or recalled reaches it, Load Defaults is off, Save and Print
// prints the stored format and writes nothing, and OK only closes.
TEST_F(ReportFormatFormTest, AFormatOpenedToViewTakesNoChangeAndPrintsAsStored) {
    addUser("BOB");
    // A first saved format, so the history key has something to put back.
    user.in(reorderForm).type("?POL:ReportTitle", "Recalled").click("?POL:Locked").click("?OK");
    ASSERT_EQ(run(Request::Insert), Response::Completed);
    // An ownerless format, whose stored fields are compared before and after viewing.
    const std::uint32_t id = addFormat(reorder, "Ownerless", [] { POL.UserID.clear(); });
    const std::string stored = recalledFields(id);

    ProbingUser viewer;
    std::string shown;
    // Records the form once, on its first appearance, because `shown` is only empty then.
    viewer.probe([&](ui::Window& window) {
        if (window.procedureName != reorderForm || !shown.empty()) return;
        // Captures the caption and whether Load Defaults is enabled.
        shown = window.caption + (window.isEnabled(window.number("?DEFAULTS")) ? " | defaults" : " | no defaults");
        for (const char* c :
             {"?POL:ReportTitle", "?POL:UserID", "?POL:Locked", "?POL:POFrom", "?POL:Orientation:Radio2"})
            shown += controlOf(window, c).readOnly ? "" : std::string(" | ") + c + " editable";
    });
    // Each step here would change a field if the form took it. The history key is tried on the
    // title as well.
    viewer.in(reorderForm)
        .type("?POL:ReportTitle", "Taken over")
        .press(ui::key::backspace)
        .choose("?POL:UserID", 2)
        .click("?POL:Locked")
        .click("?POL:Unreconciled")
        .click("?POL:SelectedPONumbers")
        .click("?POL:Orientation:Radio2")
        .focusOn("?POL:ReportTitle")
        .press(734)  // the history key
        .click("?PRINT")
        .in(reorderForm)
        .click("?OK");
    // The View request ends as Cancelled even though OK was pressed.
    EXPECT_EQ(run(Request::View, id), Response::Cancelled);
    viewer.expectDone();
    EXPECT_EQ(shown, "View Record | no defaults");
    EXPECT_EQ(recalledFields(id), stored);
    ASSERT_EQ(previewer.calls().size(), 1u);
    // The print used the stored title, not anything typed.
    EXPECT_THAT(::testing::PrintToString(previewer.calls()[0].pageLines), HasSubstr("Report Title: Ownerless"));
}

}  // namespace
}  // namespace krv::test
