/*
 * Drives the location browse procedure through a scripted user, which replays clicks, key presses
 * and message answers window by window, then checks what comes back through the global request and
 * response, the location buffer, the transcript and the data. SetUp seeds a temporary data folder
 * with three locations and three notes. Each test adds a user record or sets GLO.USERID to fix the
 * access level. The scenarios cover picking, insert and change through the location form, help and
 * training, refusal of every change, deletes blocked by stock rows, confirmed deletes that take
 * areas and notes with them, and a delete raced by another station.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "items/browse_in_loc.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "suite/web/add_user.h"
#include "tests/items/item_fixtures.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// The refusal text expected from every blocked change. The scripted answers below are keyed on it,
// so it must follow the wording the procedure shows.
constexpr const char* locationFileDenied =
    "Your user access level is insufficient to make changes to the Location File.";

// A scripted user that can act in the data between answering a message and the procedure
// going on, as another station would.
class StationUser : public test::ScriptedUser {
public:
    // Runs after the scripted answer is chosen but before messageBox returns it. The data can
    // therefore change while the procedure is still waiting on its message. When the hook is
    // empty, the class behaves like the base class.
    std::function<void(const ui::MessageRequest&)> afterMessage;
    int messageBox(const ui::MessageRequest& request) override {
        // The answer is taken first, so the hook acts on a message that is already answered and
        // the procedure only resumes once the hook is done.
        int answer = ScriptedUser::messageBox(request);
        if (afterMessage) afterMessage(request);
        return answer;
    }
};

class BrowseINLoc : public ::testing::Test {
protected:
    // Sorted by id, these give the list order MAIN, TRK1, YARD, which the clickRow row numbers
    // rely on (row 3 is YARD). YARD holds two notes and MAIN one, so the delete tests can see
    // whether notes go or stay.
    void SetUp() override {
        test::addLocation("MAIN", "Main warehouse");
        test::addLocation("TRK1", "Service truck", "T");
        test::addLocation("YARD", "Back yard");
        test::addNote("INLoc", "YARD", "Gate code");
        test::addNote("INLoc", "YARD", "Opening hours");
        test::addNote("INLoc", "MAIN", "Dock");
    }

    // The leading :: reaches the global procedure rather than this fixture, which has the same
    // name. The request travels in GLO.GLOBALREQUEST and the result comes back in
    // GLO.GLOBALRESPONSE.
    Response run(Request request) {
        GLO.GLOBALREQUEST = toByte(request);
        ::BrowseINLoc();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    // Declared before user, so the data folder outlives the scripted user: members are destroyed
    // in reverse order.
    test::TempDataFolder folder;
    StationUser user;
};

// Row 3 is YARD in the seeded order, so Select copies YARD and its description into INL, even
// though the caller primed TRK1.
TEST_F(BrowseINLoc, PickerProtocol) {
    test::addUser("ABC", true);
    INL.LocationID = "TRK1";
    user.in("BrowseINLoc").clickRow("?BROWSE:1", 3).click("?SELECT:2");
    EXPECT_EQ(run(Request::Select), Response::Completed);
    EXPECT_EQ(INL.LocationID.clipped(), "YARD");
    EXPECT_EQ(INL.Description.clipped(), "Back yard");
    // Once the procedure completes, the global request has been cleared to 0.
    EXPECT_EQ(GLO.GLOBALREQUEST, 0);

    // Double-click selects too; Close answers 2 and leaves the caller's value alone.
    user.in("BrowseINLoc").doubleClickRow("?BROWSE:1", 1);
    // Row 1 is MAIN.
    EXPECT_EQ(run(Request::Select), Response::Completed);
    EXPECT_EQ(INL.LocationID.clipped(), "MAIN");
    user.in("BrowseINLoc").close();
    EXPECT_EQ(run(Request::Select), Response::Cancelled);

    // Run as a list, Close answers 1.
    user.in("BrowseINLoc").click("?CLOSE");
    // With no request the window is a plain list, and closing it counts as Completed.
    EXPECT_EQ(run(Request::None), Response::Completed);
}

// The Insert key opens the form in add mode and a double-click on row 1 opens it in change mode.
// Each window title shows its mode, and in change mode it also shows the description before the
// edit. Send-to then exports the whole table sorted by id, under a tab-separated header, which
// proves both edits were saved.
TEST_F(BrowseINLoc, InsertAndChangeRunTheLocationForm) {
    test::addUser("ABC", true);
    user.in("BrowseINLoc").press(ui::key::insert)
        .in("UpdateINLoc").type("?INL:LocationID", "NORTH").type("?INL:Description", "North depot").click("?OK")
        .in("BrowseINLoc").doubleClickRow("?BROWSE:1", 1)
        .in("UpdateINLoc").type("?INL:Description", "Main store").click("?OK")
        .in("BrowseINLoc").click("?SENDTO").close();
    run(Request::None);
    EXPECT_NE(user.transcriptText().find("open UpdateINLoc \"Adding a Location  (New)\""), std::string::npos);
    EXPECT_NE(user.transcriptText().find("open UpdateINLoc \"Changing a Location  (Main warehouse)\""),
              std::string::npos);
    EXPECT_EQ(test::sentLines(), (Lines{"Location ID\tDescription", "MAIN\tMain store", "NORTH\tNorth depot",
                                        "TRK1\tService truck", "YARD\tBack yard"}));
}

TEST_F(BrowseINLoc, HelpAndTrainingButtons) {
    test::addUser("ABC", true);
    // The training button reports that no video exists. Help writes the page it opened into the
    // transcript.
    user.in("BrowseINLoc").click("?HELP").click("?TRAINING").answerMessage("No training video is installed for this window.", 1).close();
    run(Request::None);
    EXPECT_NE(user.transcriptText().find("help html/IN_Locations.htm"), std::string::npos) << user.transcriptText();
}

// The insert button, the Insert key, change on TRK1 (row 2) and delete each raise the same
// refusal. Select still hands TRK1 back, and nothing is deleted.
TEST_F(BrowseINLoc, ReadOnlyUserPicksButIsRefusedEveryChange) {
    test::addUser("RO", false);
    user.in("BrowseINLoc")
        .click("?INSERT:3")
        .answerMessage(locationFileDenied, 1)
        .press(ui::key::insert)
        .answerMessage(locationFileDenied, 1)
        .clickRow("?BROWSE:1", 2)
        .click("?CHANGE:3")
        .answerMessage(locationFileDenied, 1)
        .click("?DELETE:3")
        .answerMessage(locationFileDenied, 1)
        .click("?SELECT:2");
    EXPECT_EQ(run(Request::Select), Response::Completed);
    EXPECT_EQ(INL.LocationID.clipped(), "TRK1");
    ASSERT_EQ(user.messages().size(), 4u);
    for (const test::ShownMessage& m : user.messages()) {
        EXPECT_EQ(m.request.title, "Access Denied");
        EXPECT_EQ(m.request.icon, ui::MessageIcon::Exclamation);
    }
    // Each refusal follows the exclamation beep.
    const Lines& lines = user.transcript();
    int refusals = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("Access Denied") == std::string::npos) continue;
        ++refusals;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(lines[i - 1], "beep 48");
    }
    EXPECT_EQ(refusals, 4);
    EXPECT_TRUE(test::locationExists("TRK1"));
}

// The web host's administrator adds users with `krvweb adduser`; read-only is the default.
TEST_F(BrowseINLoc, AUserAddedToTheWebHostReadOnlyBrowsesButIsRefusedChanges) {
    // Both settings files sit one level above the temporary folder, named with the process id so
    // that concurrent runs differ. They are outside the folder, so they are removed by hand at the
    // end.
    const std::string ini = folder.path() + "/../krvweb-" + std::to_string(::getpid()) + ".ini";
    std::ofstream(ini) << "[Web]\nUsers=" << folder.path() << "/../users-" << ::getpid() << ".ini\n";
    ASSERT_EQ(web::addUserCommand({"ro", "DEMO", folder.path(), ini}), 0);
    // Adding RO after ro fails without the reset option, which shows the two spellings name the
    // same user.
    ASSERT_NE(web::addUserCommand({"RO", "DEMO", folder.path(), ini}), 0) << "refused without --reset-password";
    GLO.USERID = "RO";
    user.in("BrowseINLoc")
        .click("?INSERT:3")
        .answerMessage(locationFileDenied, 1)
        .clickRow("?BROWSE:1", 2)
        .click("?CHANGE:3")
        .answerMessage(locationFileDenied, 1)
        .click("?SELECT:2");
    EXPECT_EQ(run(Request::Select), Response::Completed);
    EXPECT_EQ(INL.LocationID.clipped(), "TRK1");
    // Only the two refusals appear. The user created by the web command has a record, so there is
    // no record-lookup message.
    EXPECT_EQ(user.messages().size(), 2u) << user.transcriptText();  // no "Getting User Record"

    // Given the rights, the same user may change locations.
    ASSERT_EQ(web::addUserCommand({"--reset-password", "--rights", "locations", "RO", "DEMO", folder.path(), ini}), 0);
    {
        test::ScriptedUser next;
        // Esc leaves the form without saving. done() confirms the whole script was used, and the
        // absence of messages confirms the change was allowed.
        next.in("BrowseINLoc").clickRow("?BROWSE:1", 2).click("?CHANGE:3").in("UpdateINLoc").press(ui::key::esc);
        next.in("BrowseINLoc").close();
        run(Request::None);
        EXPECT_TRUE(next.done()) << next.transcriptText();
        EXPECT_EQ(next.messages().size(), 0u) << next.transcriptText();
    }
    std::filesystem::remove(ini);
    std::filesystem::remove(folder.path() + "/../users-" + std::to_string(::getpid()) + ".ini");
}

// A user id with no record gets a "Getting User Record" message as the window opens, and is then
// refused changes like a read-only user.
TEST_F(BrowseINLoc, AUserWithoutARecordHasNoRights) {
    GLO.USERID = "ZZZ";
    user.in("BrowseINLoc")
        .answerMessage("Getting User Record", 1)
        .click("?INSERT:3")
        .answerMessage(locationFileDenied, 1)
        .close();
    run(Request::None);
    EXPECT_TRUE(user.done());
}

// Stock rows block a delete whatever their quantity. One row gives the "items are" text and
// several give "multiple items are". Neither the location nor its notes are touched.
TEST_F(BrowseINLoc, DeleteRefusedWhileStockRowsNameTheLocation) {
    test::addUser("ABC", true);
    // Rows in list order: MAIN, MANY, ONE, TRK1, YARD.
    test::addLocation("ONE", "One row");
    test::addStock("BOLT", "ONE", "A1", "0");   // a row counts whatever its quantity
    test::addLocation("MANY", "Many rows");
    test::addStock("BOLT", "MANY", "A1", "5");
    test::addStock("NUT", "MANY", "A1", "0");
    test::addStock("NUT", "MANY", "B2", "2");
    test::addNote("INLoc", "ONE", "Kept");
    test::addNote("INLoc", "MANY", "Kept");
    // Row 3 is ONE and row 2 is MANY in the list order given above.
    user.in("BrowseINLoc").clickRow("?BROWSE:1", 3).click("?DELETE:3").answerMessage("stored in this location", 1)
        .clickRow("?BROWSE:1", 2).click("?DELETE:3").answerMessage("stored in this location", 1).close();
    run(Request::None);
    const std::string tail = " stored in this location||The location cannot be deleted until these items are removed "
                             "using Pick Tickets, Adjustments or AR Invoicing.";
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].request.text, "Korvale has determined that items are" + tail);
    EXPECT_EQ(user.messages()[1].request.text, "Korvale has determined that multiple items are" + tail);
    for (const test::ShownMessage& m : user.messages()) {
        EXPECT_EQ(m.request.title, "Unable to Delete Location");
        EXPECT_EQ(m.request.icon, ui::MessageIcon::Exclamation);
    }
    for (const char* id : {"ONE", "MANY"}) {
        EXPECT_TRUE(test::locationExists(id)) << id;
        EXPECT_EQ(test::noteHeadings("INLoc", id), Lines{"Kept"}) << id;
    }
}

// The first delete on YARD is answered 2, which is No, and changes nothing. The second is answered
// 1, which is Yes, and removes YARD together with its areas and notes. MAIN's stock, area and note
// show that the delete is limited to the highlighted location.
TEST_F(BrowseINLoc, YesDeletesTheLocationWithItsAreasAndNotesAndNoDeletesNothing) {
    test::addUser("ABC", true);
    test::addStock("BOLT", "MAIN", "A1", "3");
    test::addArea("YARD", "A1", "Gate side");
    test::addArea("YARD", "B2", "Fence side");
    test::addArea("MAIN", "A1", "Aisle one");
    user.in("BrowseINLoc").clickRow("?BROWSE:1", 3).click("?DELETE:3")
        .answerMessage("Are you sure you want to delete the highlighted record?", 2)
        .click("?DELETE:3").answerMessage("Are you sure", 1)
        .click("?SENDTO").close();
    run(Request::None);
    const test::ShownMessage& confirm = user.messages()[0];
    EXPECT_EQ(confirm.request.title, "Confirm Delete");
    EXPECT_EQ(confirm.request.icon, ui::MessageIcon::Question);
    // The button order shows that answer 1 means Yes and answer 2 means No.
    EXPECT_EQ(confirm.request.buttons, (Lines{"&Yes", "&No"}));
    EXPECT_FALSE(test::locationExists("YARD"));
    EXPECT_TRUE(test::areasOf("YARD").empty());
    EXPECT_EQ(test::areasOf("MAIN"), Lines{"A1 Aisle one"});
    EXPECT_TRUE(test::noteHeadings("INLoc", "YARD").empty());
    EXPECT_EQ(test::noteHeadings("INLoc", "MAIN"), Lines{"Dock"});
    EXPECT_EQ(test::sentLines(), (Lines{"Location ID\tDescription", "MAIN\tMain warehouse", "TRK1\tService truck"}));
    // The export's heading names the table that was sent.
    EXPECT_EQ(suite::lastSentList().group.HEADER.clipped(), "Locations");
}

// After Yes, the hook deletes YARD through its own fetch. The procedure then meets a message
// mentioning INLoc, answered 0, and YARD's notes must survive because this procedure deleted
// nothing.
TEST_F(BrowseINLoc, NotesStayWhenTheLocationCannotBeDeleted) {
    test::addUser("ABC", true);
    // Another station removes the location while the user is being asked.
    user.afterMessage = [](const ui::MessageRequest& request) {
        if (request.title != "Confirm Delete") return;
        AccessINLoc.Open();
        INL.LocationID = "YARD";
        // The fetch guards the delete, so the hook does nothing if YARD is already gone.
        if (AccessINLoc.TryFetch(INL.KeyLocationID).found()) {
            EXPECT_EQ(AccessINLoc.TryDeleteRecord(), Level::Benign);
        }
        AccessINLoc.Close();
    };
    user.in("BrowseINLoc").clickRow("?BROWSE:1", 3).click("?DELETE:3").answerMessage("Are you sure", 1)
        .answerMessage("INLoc", 0).close();
    run(Request::None);
    EXPECT_EQ(test::noteHeadings("INLoc", "YARD"), (Lines{"Gate code", "Opening hours"}));
}

}  // namespace
}  // namespace krv
