/*
 * Exercises the location form, which edits a location's description and type, its areas in an
 * edit-in-place list, and its notes on a second tab. Each test scripts the user's clicks ahead of
 * time and then calls run. run sets the global request, fetches MAIN for Change and View, calls
 * UpdateINLoc and returns the mapped response. The files are read back afterwards, so the tests
 * show which rows are written as soon as they are saved and which wait for OK. The tests expect
 * MAIN to start as "Main warehouse" with areas A1, B2 and C3 and a note headed Dock.
 */
#include <gtest/gtest.h>

#include "items/update_in_loc.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/item_fixtures.h"
#include "tests/items/main_warehouse.h"
#include "tests/items/probing_user.h"
#include "tests/items/unreadable_row.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

class UpdateINLoc : public ::testing::Test {
protected:
    void SetUp() override {
        test::addMainWarehouse();
        // OTHER gets its own A1, so the tests can show that area checks and deletions stay within
        // one location.
        test::addArea("OTHER", "A1", "Elsewhere");
        test::addNote("INLoc", "MAIN", "Dock");
    }

    // Runs the form on MAIN (change, view) or on a new location (insert).
    Response run(Request request) {
        // Insert skips the fetch, because the form is then filling a record that isn't on file
        // yet.
        if (request != Request::Insert) {
            AccessINLoc.Open();
            INL.LocationID = "MAIN";
            EXPECT_TRUE(AccessINLoc.Fetch(INL.KeyLocationID).found());
            AccessINLoc.Close();
        }
        GLO.GLOBALREQUEST = toByte(request);
        ::UpdateINLoc();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    // Yields an empty string both when no row has the id and when its description is blank. Tests
    // that must tell these apart use locationExists instead.
    static std::string description(const char* id) {
        AccessINLoc.Open();
        INL.LocationID = id;
        std::string text = AccessINLoc.TryFetch(INL.KeyLocationID).found() ? INL.Description.clipped() : "";
        AccessINLoc.Close();
        return text;
    }

    // Declared before user, so the data folder is constructed first and destroyed last.
    test::TempDataFolder folder;
    test::ScriptedUser user;
};

TEST_F(UpdateINLoc, AreasAreWrittenAsEachRowIsSavedAndStayAfterCancel) {
    user.in("UpdateINLoc").type("?INL:Description", "Renamed, then given up")
        .click("?INSERT").type("?EIP:1", "D4").press(ui::key::tab).type("?EIP:2", "Dock four").press(ui::key::enter)
        .clickRow("?LIST", 1).click("?CHANGE").press(ui::key::tab).type("?EIP:2", "Aisle 1").press(ui::key::enter)
        .click("?SENDTO").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    // The inserted D4 and the re-described A1 survive the Cancel, because each area row is written
    // as its edit ends. OTHER's A1 is untouched.
    EXPECT_EQ(test::areasOf("MAIN"), (Lines{"A1 Aisle 1", "B2 Bay two", "C3 Cage three", "D4 Dock four"}));
    EXPECT_EQ(test::areasOf("OTHER"), Lines{"A1 Elsewhere"});
    // The typed description belongs to the location record, so Cancel drops it.
    EXPECT_EQ(description("MAIN"), "Main warehouse");
    // The export header is built from the description as typed, not as stored.
    EXPECT_EQ(suite::lastSentList().group.HEADER.clipped(), "Areas at Location (MAIN) Renamed, then given up");
    EXPECT_EQ(test::sentLines(),
              (Lines{"Area\tDescription", "A1\tAisle 1", "B2\tBay two", "C3\tCage three", "D4\tDock four"}));
}

TEST_F(UpdateINLoc, OKPressedWhileAnAreaIsEditedSavesTheAreaAndTheLocation) {
    user.in("UpdateINLoc").type("?INL:Description", "Renamed")
        .click("?INSERT").type("?EIP:1", "D4").press(ui::key::tab).type("?EIP:2", "Dock four")
        .click("?OK");
    // OK pressed while D4 is still being edited finishes and writes that row, then saves the
    // location with its new description.
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_EQ(test::areasOf("MAIN"), (Lines{"A1 Aisle one", "B2 Bay two", "C3 Cage three", "D4 Dock four"}));
    EXPECT_EQ(description("MAIN"), "Renamed");
}

TEST_F(UpdateINLoc, AnAreaWithStockStaysAndItsItemsAreListed) {
    test::addStock("BOLT", "MAIN", "A1", "12.5");
    test::addStock("NUT", "MAIN", "A1", "0");
    test::addStock("WASHER", "MAIN", "B2", "3");
    test::addStock("BOLT", "OTHER", "C3", "9");   // the same area id elsewhere does not count
    user.in("UpdateINLoc").clickRow("?LIST", 1).click("?DELETE").answerMessage("stored in this area", 1)
        .clickRow("?LIST", 2).click("?DELETE").answerMessage("stored in this area", 1)
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    // Each refused delete shows one message. NUT is listed at quantity 0, so any stock row in the
    // area blocks deletion, not only a positive quantity.
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].request.text,
              "Korvale has determined that the following items are stored in this area at the quantities "
              "indicated:||BOLT (12.5), NUT (0)||The area cannot be deleted until these items are removed using "
              "Pick Tickets, Adjustments or AR Invoicing.");
    // With a single item, the wording switches to the singular: "item is", "quantity" and "this
    // item".
    EXPECT_EQ(user.messages()[1].request.text,
              "Korvale has determined that the following item is stored in this area at the quantity "
              "indicated:||WASHER (3)||The area cannot be deleted until this item is removed using Pick Tickets, "
              "Adjustments or AR Invoicing.");
    for (const test::ShownMessage& m : user.messages()) {
        EXPECT_EQ(m.request.title, "Unable to Delete Area");
        EXPECT_EQ(m.request.icon, ui::MessageIcon::Exclamation);
    }
    // Both refused areas remain and C3 was never touched, so all three stay.
    EXPECT_EQ(test::areasOf("MAIN").size(), 3u);
}

TEST_F(UpdateINLoc, TheListOfStoredItemsIsCutAt500Characters) {
    std::string expected;
    // The first entry is 21 characters and each later entry is 23 with its ", ", so the 40 entries
    // make 918. The cut at 500 falls 19 characters into the 22nd entry, mid-name.
    for (int n = 0; n < 40; ++n) {
        std::string item = "ITEM-NUMBER-" + std::to_string(100 + n);
        test::addStock(item, "MAIN", "B2", "1.5");
        expected += (n ? ", " : "") + item + " (1.5)";
    }
    user.in("UpdateINLoc").clickRow("?LIST", 2).click("?DELETE").answerMessage("stored in this area", 1).click("?OK");
    run(Request::Change);
    ASSERT_EQ(user.messages().size(), 1u);
    const std::string& text = user.messages()[0].request.text;
    // The item list is taken from between the first and second "||" marks of the message.
    const std::size_t start = text.find("||") + 2;
    EXPECT_EQ(text.substr(start, text.find("||", start) - start), expected.substr(0, 500));
    // The plural wording is chosen from the full count of items, not from what survives the cut.
    EXPECT_NE(text.find("following items are"), std::string::npos);
}

TEST_F(UpdateINLoc, AnEmptyAreaGoesAtOnceEvenWhenTheFormIsCancelled) {
    // Row 3 is C3, the one area with no stock added.
    user.in("UpdateINLoc").clickRow("?LIST", 3).click("?DELETE").answerMessage("", 1).click("?CANCEL");
    run(Request::Change);
    // The delete is written at once, so the later Cancel doesn't bring C3 back.
    EXPECT_EQ(test::areasOf("MAIN"), (Lines{"A1 Aisle one", "B2 Bay two"}));
}

TEST_F(UpdateINLoc, AnAreaWithStockKeepsItsIdAndAnEmptyOneCanBeRenamed) {
    test::addStock("BOLT", "MAIN", "A1", "4");
    // A1 has stock, so its new id Z9 is refused. C3 is empty, so it is renamed to C4 and keeps its
    // description "Cage three".
    user.in("UpdateINLoc").clickRow("?LIST", 1).click("?CHANGE").type("?EIP:1", "Z9").press(ui::key::enter)
        .answerMessage("The area cannot be renamed", 1)
        .clickRow("?LIST", 3).click("?CHANGE").type("?EIP:1", "C4").press(ui::key::enter)
        .click("?CANCEL");
    run(Request::Change);
    // Only the refused rename shows a message.
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Unable to Rename Area");
    EXPECT_EQ(test::areasOf("MAIN"), (Lines{"A1 Aisle one", "B2 Bay two", "C4 Cage three"}));
}

TEST_F(UpdateINLoc, ALocationKeepsItsIdOnChange) {
    user.in("UpdateINLoc").type("?INL:LocationID", "NEW").type("?INL:Description", "Main depot").click("?OK");
    // MAIN gets the new description, and no row is written under the typed NEW.
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_EQ(description("MAIN"), "Main depot");
    EXPECT_FALSE(test::locationExists("NEW"));
}

TEST_F(UpdateINLoc, NotesOfAGivenUpInsertGoWithIt) {
    struct Case {
        const char* id;
        // The MAIN case combines OK with a later Cancel, which is why the script below checks both
        // ok and the id.
        bool ok;            // OK is pressed (and the save succeeds unless the id is taken)
        Lines notesAfter;   // of the typed id
    };
    const Case cases[] = {
        {"NEW", false, {}},
        {"KEPT", true, {"Gate"}},
        {"MAIN", true, {"Dock"}},   // the save fails on the taken id; Cancel then removes the new note only
    };
    for (const Case& c : cases) {
        // Each case needs a fresh script, because the fixture's user can be used up by one run.
        test::ScriptedUser script;
        script.in("UpdateINLoc").type("?INL:LocationID", c.id).type("?INL:Description", "Somewhere")
            .chooseTab("?TAB2").click("?INSERT:2")
            .in("UPDATENOTES").type("?NOTE:Heading", "Gate").click("?OK")
            .in("UpdateINLoc");
        if (c.ok) script.click("?OK");
        // Only MAIN meets the duplicate message, since it is already on file.
        if (std::string(c.id) == "MAIN") script.answerMessage("Duplicate", 1);
        if (!c.ok || std::string(c.id) == "MAIN") script.click("?CANCEL");
        run(Request::Insert);
        // done() shows that every scripted step was consumed, so no step was skipped by an
        // unexpected window.
        EXPECT_TRUE(script.done()) << c.id;
        EXPECT_EQ(test::noteHeadings("INLoc", c.id), c.notesAfter) << c.id;
    }
    EXPECT_TRUE(test::locationExists("KEPT"));
    // KEPT is saved; NEW is not.
    EXPECT_FALSE(test::locationExists("NEW"));
}

// A new location's areas and notes hang on its id as typed: once one is added the id can no
// longer be changed, and the location and its rows are saved under the one id.
TEST_F(UpdateINLoc, ANewLocationsIdIsFixedOnceAnAreaOrNoteHangsOnIt) {
    for (const char* tab : {"?TAB1", "?TAB2"}) {
        // SCOPED_TRACE labels any failure with the tab that was being tried.
        SCOPED_TRACE(tab);
        test::ProbingUser script;
        // Overwritten at every wait of the location window, so after the run it holds the entry's
        // state just before the final OK.
        bool idOpenAtLastWait = true;
        script.probe([&](ui::Window& window) {
            if (window.procedureName == "UpdateINLoc")
                idOpenAtLastWait = window.isEnabled(window.number("?INL:LocationID"));
        });
        script.in("UpdateINLoc").type("?INL:LocationID", "NEW").type("?INL:Description", "Somewhere").chooseTab(tab);
        if (std::string(tab) == "?TAB1")
            script.click("?INSERT")
                .type("?EIP:1", "N1")
                .press(ui::key::tab)
                .type("?EIP:2", "North one")
                .press(ui::key::enter);
        else
            script.click("?INSERT:2").in("UPDATENOTES").type("?NOTE:Heading", "Gate").click("?OK").in("UpdateINLoc");
        script.click("?OK");
        EXPECT_EQ(run(Request::Insert), Response::Completed);
        EXPECT_TRUE(script.done());
        // By the last wait, adding the area or the note has closed the id entry.
        EXPECT_FALSE(idOpenAtLastWait);
        EXPECT_TRUE(test::locationExists("NEW"));
        AccessINLoc.Open();
        INL.LocationID = "NEW";
        ASSERT_TRUE(AccessINLoc.Fetch(INL.KeyLocationID).found());
        // The NEW location row is removed so the next pass can insert NEW again. Its area and note
        // are not removed.
        EXPECT_EQ(AccessINLoc.DeleteRecord(), Level::Benign);  // the next case adds it again
        AccessINLoc.Close();
    }
    // N1 comes from the first pass and Gate from the second, both under the one id NEW.
    EXPECT_EQ(test::areasOf("NEW"), Lines{"N1 North one"});
    EXPECT_EQ(test::noteHeadings("INLoc", "NEW"), Lines{"Gate"});
}

TEST_F(UpdateINLoc, AGivenUpNewLocationLeavesNoAreas) {
    user.in("UpdateINLoc").type("?INL:LocationID", "NEW").type("?INL:Description", "Somewhere")
        .click("?INSERT").type("?EIP:1", "N1").press(ui::key::tab).type("?EIP:2", "North one").press(ui::key::enter)
        .click("?INSERT").type("?EIP:1", "N2").press(ui::key::tab).type("?EIP:2", "North two").press(ui::key::enter)
        .click("?CANCEL");
    // The new location and both of its areas, N1 and N2, are removed by Cancel.
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(test::areasOf("NEW").empty());
    EXPECT_FALSE(test::locationExists("NEW"));
    EXPECT_EQ(test::areasOf("MAIN").size(), 3u);   // only the new record's rows go
}

TEST_F(UpdateINLoc, ABlankIdIsRefusedAndTheTypedValuesStay) {
    user.in("UpdateINLoc").type("?INL:Description", "Nameless").click("?OK")
        .answerMessage("Location ID cannot be blank", 0)
        .type("?INL:LocationID", "NAMED").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_TRUE(user.done());
    // The description typed before the refusal is saved under NAMED.
    EXPECT_EQ(description("NAMED"), "Nameless");
    // No location row is written with a blank id.
    EXPECT_FALSE(test::locationExists(""));
}

TEST_F(UpdateINLoc, AnAreaWithABlankIdIsNotWritten) {
    user.in("UpdateINLoc").click("?INSERT").press(ui::key::tab).type("?EIP:2", "No id").press(ui::key::enter)
        .answerMessage("Area cannot be blank", 0)
        .type("?EIP:1", "D4").press(ui::key::enter).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    // The area is written as D4 with the description typed before the refusal.
    EXPECT_EQ(test::areasOf("MAIN"), (Lines{"A1 Aisle one", "B2 Bay two", "C3 Cage three", "D4 No id"}));
}

TEST_F(UpdateINLoc, AnAreaIdTheLocationHasAlreadyIsRefusedInTheFormsWords) {
    user.in("UpdateINLoc")
        .click("?INSERT")
        .type("?EIP:1", "B2")
        .press(ui::key::tab)
        .type("?EIP:2", "Second bay")
        .press(ui::key::enter)
        .answerMessage("Area B2 is at location MAIN already.", 1)
        .type("?EIP:1", "D4")
        .press(ui::key::enter)
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Duplicate Area");
    // B2 keeps "Bay two", and the retyped row is written as D4 with "Second bay".
    EXPECT_EQ(test::areasOf("MAIN"), (Lines{"A1 Aisle one", "B2 Bay two", "C3 Cage three", "D4 Second bay"}));
}

// An area whose id cannot be checked against the location's other areas, because they cannot
// be read, is not written: the record retrieval warning (here the class library's plain one)
// names the file and the driver's reason, and the row stays in editing until it is given up.
TEST_F(UpdateINLoc, AnAreaWhoseAreasCannotBeReadIsNotWritten) {
    user.in("UpdateINLoc").click("?INSERT").type("?EIP:1", "D4").press(ui::key::tab).type("?EIP:2", "Dock four");
    // The helper is given the INBin table and statements that take a column away and put it back
    // around the save, so the location's areas can't be read when the row is checked.
    test::saveRowWhileUnreadable(user, folder,
                                 {"INBin", "DROP INDEX INBin_KeyRecordID; ALTER TABLE INBin DROP COLUMN RecordID",
                                  "ALTER TABLE INBin ADD COLUMN RecordID INTEGER"})
        .click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    test::expectOneWarningWithItsReason(user);
    // Only the three original areas remain.
    EXPECT_EQ(test::areasOf("MAIN"), (Lines{"A1 Aisle one", "B2 Bay two", "C3 Cage three"}));
}

TEST_F(UpdateINLoc, FieldHistoryPutsBackTheLastSavedLocationsValues) {
    user.in("UpdateINLoc").type("?INL:LocationID", "HIST").type("?INL:Description", "Remembered")
        .click("?INL:Type:Radio2").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    user.in("UpdateINLoc").type("?INL:LocationID", "HIST2").click("?INL:Description").press(ui::key::ctrlQuote)
        .click("?INL:Type:Radio1").press(ui::key::ctrlQuote).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    AccessINLoc.Open();
    INL.LocationID = "HIST2";
    ASSERT_TRUE(AccessINLoc.TryFetch(INL.KeyLocationID).found());
    EXPECT_EQ(INL.Description.clipped(), "Remembered");
    // Radio1 was clicked before the history key in the second run, so T comes from HIST's saved
    // values.
    EXPECT_EQ(INL.Type.clipped(), "T");
    AccessINLoc.Close();
    // On Change the id is not taken back from the history.
    user.in("UpdateINLoc").click("?INL:LocationID").press(ui::key::ctrlQuote).click("?OK");
    run(Request::Change);
    // MAIN remains after ctrl+' in the id entry and OK.
    EXPECT_TRUE(test::locationExists("MAIN"));
}

TEST_F(UpdateINLoc, ANewLocationIsAWarehouseUnlessTheUserChoosesTruck) {
    user.in("UpdateINLoc").type("?INL:LocationID", "YARD").type("?INL:Description", "Yard").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    AccessINLoc.Open();
    INL.LocationID = "YARD";
    ASSERT_TRUE(AccessINLoc.TryFetch(INL.KeyLocationID).found());
    // No type radio was clicked, so the new location is stored with type W.
    EXPECT_EQ(INL.Type.clipped(), "W");
    AccessINLoc.Close();
}

TEST_F(UpdateINLoc, AreasAndNotesNeedALocationId) {
    // Both the area Insert and the note Insert are refused while the id is blank. Each message is
    // answered, and the form stays open.
    user.in("UpdateINLoc").click("?INSERT").answerMessage("Location ID", 1)
        .chooseTab("?TAB2").click("?INSERT:2").answerMessage("Location ID", 1).click("?CANCEL");
    run(Request::Insert);
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].request.title, "Location ID Required");
    // No area or note is written under a blank id.
    EXPECT_EQ(test::areasOf(""), Lines{});
    EXPECT_EQ(test::noteHeadings("INLoc", ""), Lines{});
}

TEST_F(UpdateINLoc, ViewingChangesNothing) {
    // In View the window is captioned "View Record". The inserts, the delete, the note and OK that
    // the script tries in it leave the data as it was.
    user.in("View Record").click("?INSERT").clickRow("?LIST", 1).click("?DELETE")
        .chooseTab("?TAB2").click("?INSERT:2").click("?OK");
    // View answers Cancelled even when OK is clicked.
    EXPECT_EQ(run(Request::View), Response::Cancelled);
    EXPECT_EQ(test::areasOf("MAIN").size(), 3u);
    EXPECT_EQ(test::noteHeadings("INLoc", "MAIN"), Lines{"Dock"});
}

}  // namespace
}  // namespace krv
