/*
 * Drives LocationForm, a WindowManager over INLoc, through a scripted user for each request it can
 * be run with: insert, change, delete and view. runForm puts the request in the global request
 * byte, which the form takes and clears, then runs the form; the helpers open and close
 * AccessINLoc around each add, read or count. The fixture holds AccessINLoc open for its whole
 * life, as a calling browse would. Where another session or station is needed, a second thread on
 * a data folder is started and joined inside one of the form's callbacks, so its work lands at a
 * known point of this form's run.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/classlib/error_status_class.h"
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/location_form.h"
#include "tests/platform/classlib/reported_warnings.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using test::LocationForm;

Response runForm(LocationForm& form, Request request) {
    globalRequest() = toByte(request);
    return form.Run();
}

// Opens and closes the file itself, so it works whether or not the fixture holds it open; an
// insert that is not Benign stops the test.
void addLocation(const char* id, const char* description) {
    AccessINLoc.Open();
    AccessINLoc.PrimeRecord();
    INL.LocationID = id;
    INL.Description = description;
    ASSERT_EQ(AccessINLoc.Insert(), Level::Benign);
    AccessINLoc.Close();
}

// Reads a location into the buffer; false when there is none.
bool fetchLocation(const char* id) {
    AccessINLoc.Open();
    INL.LocationID = id;
    bool found = AccessINLoc.TryFetch(INL.KeyLocationID).found();
    AccessINLoc.Close();
    return found;
}

long long locationRows() {
    AccessINLoc.Open();
    EXPECT_EQ(AccessINLoc.UseFile(), Level::Benign);
    // Only saved rows are counted, so a number the form has reserved but not saved adds nothing,
    // as the insert test checks.
    long long rows = INLoc.records();
    AccessINLoc.Close();
    return rows;
}

class FormRequests : public ::testing::Test {
protected:
    // Members are built before this body runs, so the file is opened once the temporary data
    // folder exists, and closed before the folder goes.
    FormRequests() { AccessINLoc.Open(); }   // as the calling browse holds it
    ~FormRequests() override { AccessINLoc.Close(); }

    test::TempDataFolder folder;
    test::ScriptedUser user;
    LocationForm form;
};

TEST_F(FormRequests, InsertReservesANumberAndSavesTheRecordUnderIt) {
    std::uint32_t reserved = 0;
    // Runs inside the form's run after the new record is primed: the request has been taken and
    // cleared, the reserved number is already in INL.RecordID though no row exists, and the error
    // status names this procedure.
    form.onPrimeFields = [&] {
        EXPECT_EQ(form.request, Request::Insert);
        EXPECT_EQ(globalRequest(), 0);   // taken and cleared
        EXPECT_EQ(INLoc.records(), 0);   // a reserved number is no row
        EXPECT_EQ(currentErrors().GetProcedureName(), "UpdateLocation");
        reserved = INL.RecordID;
    };
    user.in("UpdateLocation").type("?INL:LocationID", "MAIN").type("?INL:Description", "Main yard").click("?OK");
    EXPECT_EQ(runForm(form, Request::Insert), Response::Completed);
    user.expectDone();
    EXPECT_EQ(responseOf(globalResponse()), Response::Completed);
    // The response reaches both the runtime's global and the module's GLO variable, and the
    // procedure name is cleared once the form returns.
    EXPECT_EQ(responseOf(GLO.GLOBALRESPONSE), Response::Completed);   // the module's own variable
    EXPECT_EQ(currentErrors().GetProcedureName(), "");
    EXPECT_NE(reserved, 0u);
    ASSERT_TRUE(fetchLocation("MAIN"));
    // The saved row keeps the number reserved at priming, and its Type comes from PrimeFields
    // since the user never typed one.
    EXPECT_EQ(INL.RecordID.get(), reserved);
    EXPECT_EQ(INL.Description, "Main yard");
    EXPECT_EQ(INL.Type, "W");
    EXPECT_EQ(locationRows(), 1);
}

TEST_F(FormRequests, GivingUpAnInsertFreesTheReservedNumber) {
    // Each pass uses a fresh form; giving up by the Cancel button or by closing the window both
    // answer Cancelled and leave no row behind.
    for (bool byCancel : {true, false}) {
        LocationForm giveUp;
        user.in("UpdateLocation").type("?INL:LocationID", "MAIN");
        if (byCancel) user.click("?Cancel");
        else user.close();
        EXPECT_EQ(runForm(giveUp, Request::Insert), Response::Cancelled) << byCancel;
        EXPECT_EQ(responseOf(globalResponse()), Response::Cancelled);
        EXPECT_EQ(locationRows(), 0) << byCancel;
    }
    user.expectDone();
}

TEST_F(FormRequests, DuplicateKeyKeepsTheFormOpenAndSaysWhichKey) {
    addLocation("MAIN", "Main yard");
    // The first OK meets the existing MAIN: the message is answered with its first button, the
    // form stays open with the typed description, and the second OK saves it under NORTH.
    user.in("UpdateLocation")
        .type("?INL:LocationID", "MAIN").type("?INL:Description", "Second yard").click("?OK")
        .answerMessage("Location ID", 1)
        .type("?INL:LocationID", "NORTH").click("?OK");
    EXPECT_EQ(runForm(form, Request::Insert), Response::Completed);
    user.expectDone();
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_NE(user.messages()[0].request.text.find("Creates Duplicate Key"), std::string::npos);
    // The error status still holds the last message and the procedure that raised it after the
    // form has closed.
    EXPECT_EQ(ErrorStatusClass::current().lastMessage, Msg::DuplicateKey);
    EXPECT_EQ(ErrorStatusClass::current().lastProcedure, "UpdateLocation");
    ASSERT_TRUE(fetchLocation("MAIN"));
    EXPECT_EQ(INL.Description, "Main yard");
    ASSERT_TRUE(fetchLocation("NORTH"));
    EXPECT_EQ(INL.Description, "Second yard");
    EXPECT_EQ(locationRows(), 2);
}

// A second session adds a location while this one's add form is open: each holds its own
// number and neither sees the other's; on the same id the later save is refused and its
// form stays open for another id.
TEST_F(FormRequests, TwoSessionsAddAtOnce) {
    // Each pass builds a new data folder, `company`, which the other thread joins; that thread
    // starts inside this form's PrimeFields, so its whole insert runs while this form holds a
    // reserved number and before anything is typed here.
    for (bool sameId : {false, true}) {
        SCOPED_TRACE(sameId ? "same id" : "different ids");
        test::TempDataFolder company;
        std::uint32_t mine = 0, theirs = 0;
        long long theySaw = -1;
        LocationForm adding;
        adding.onPrimeFields = [&] {
            mine = INL.RecordID.get();
            std::thread other([&] {
                company.useOnThisThread();
                test::ScriptedUser otherUser;
                LocationForm theirForm;
                theirForm.onPrimeFields = [&] {
                    theirs = INL.RecordID.get();
                    theySaw = locationRows();
                };
                otherUser.in("UpdateLocation").type("?INL:LocationID", "EAST").click("?OK");
                EXPECT_EQ(runForm(theirForm, Request::Insert), Response::Completed);
                otherUser.expectDone();
                closeSessionConnections();
            });
            other.join();
        };
        user.in("UpdateLocation").type("?INL:LocationID", sameId ? "EAST" : "WEST").click("?OK");
        // On the same id this save comes second, so it is refused with the duplicate-key message
        // and the form stays open for WEST.
        if (sameId) user.answerMessage("Location ID", 1).type("?INL:LocationID", "WEST").click("?OK");
        EXPECT_EQ(runForm(adding, Request::Insert), Response::Completed);
        user.expectDone();
        EXPECT_NE(mine, 0u);
        EXPECT_NE(theirs, 0u);
        EXPECT_NE(mine, theirs);
        EXPECT_EQ(theySaw, 0);   // this session's reservation is no row to the other
        ASSERT_TRUE(fetchLocation("EAST"));
        EXPECT_EQ(INL.RecordID.get(), theirs);
        ASSERT_TRUE(fetchLocation("WEST"));
        EXPECT_EQ(INL.RecordID.get(), mine);
        EXPECT_EQ(locationRows(), 2);
        // Connections are closed at the end of each pass, before that pass's data folder goes out
        // of scope.
        closeSessionConnections();
    }
}

TEST_F(FormRequests, EscOnAFormThePersonChangedAsksFirstAndOnAnUntouchedOneClosesAtOnce) {
    // Esc after typing an id asks first, and the second button keeps the form open; after another
    // edit, tab and Esc ask again and the first button cancels, so two questions are asked and
    // nothing is saved.
    user.in("UpdateLocation").type("?INL:LocationID", "MAIN").press(ui::key::esc).answerMessage("", 2)   // No
        .type("?INL:Description", "Main yard").press(ui::key::tab).press(ui::key::esc)
        .answerMessage("", 1);   // Yes
    EXPECT_EQ(runForm(form, Request::Insert), Response::Cancelled);
    EXPECT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(ErrorStatusClass::current().lastMessage, Msg::ConfirmCancel);
    EXPECT_EQ(locationRows(), 0);

    LocationForm untouched;
    user.in("UpdateLocation").press(ui::key::esc);
    EXPECT_EQ(runForm(untouched, Request::Insert), Response::Cancelled);
    user.expectDone();
    EXPECT_EQ(user.messages().size(), 2u) << "an untouched form closes without a question";
}

TEST_F(FormRequests, ABlankRequiredFieldRefusesOk) {
    test::ReportedWarnings warnings;
    // OK with the required id blank is refused by a FieldRequired warning naming that control; the
    // form stays open, and the second OK saves one row.
    user.in("UpdateLocation").type("?INL:Description", "Main yard").click("?OK")
        .type("?INL:LocationID", "MAIN").click("?OK");
    EXPECT_EQ(runForm(form, Request::Insert), Response::Completed);
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::FieldRequired);
    EXPECT_EQ(warnings.all()[0].text1, "?INL:LocationID");
    EXPECT_EQ(locationRows(), 1);
}

TEST_F(FormRequests, RepeatInsertGoesOnWithAnotherNewRecord) {
    // With Repeat, each saved record is followed by a newly primed one, so WEST gets Type W too;
    // Cancel on the third gives up only that record and the run still answers Completed.
    form.insertAction = InsertAction::Repeat;
    user.in("UpdateLocation")
        .type("?INL:LocationID", "EAST").click("?OK")
        .type("?INL:LocationID", "WEST").click("?OK")
        .click("?Cancel");
    EXPECT_EQ(runForm(form, Request::Insert), Response::Completed);
    EXPECT_TRUE(fetchLocation("EAST"));
    EXPECT_TRUE(fetchLocation("WEST"));
    EXPECT_EQ(INL.Type, "W");
    EXPECT_EQ(locationRows(), 2);   // the third reserved row went with Cancel
}

// Another station changes the row while the form shows it: an edit is refused and says
// so, an unchanged record is not written at all.
TEST_F(FormRequests, ChangeWritesOnlyWhatDiffersFromWhatWasRead) {
    // The catcher outlives both passes, so a count of 1 on the second pass shows that the
    // untouched OK added no warning.
    test::ReportedWarnings warnings;
    for (bool edit : {true, false}) {
        addLocation(edit ? "MAIN" : "NORTH", "Yard");
        ASSERT_TRUE(fetchLocation(edit ? "MAIN" : "NORTH"));
        LocationForm change;
        // The lookup runs in the middle of the form's run, so the other thread's update lands
        // after the form has read the row and before OK.
        change.onLookup = [&] {
            std::thread other([&] {
                folder.useOnThisThread();
                AccessINLoc.Open();
                ASSERT_TRUE(fetchLocation(edit ? "MAIN" : "NORTH"));
                INL.Type = "T";
                EXPECT_EQ(AccessINLoc.Update(), Level::Benign);
                AccessINLoc.Close();
            });
            other.join();
        };
        user.in("UpdateLocation").click("?Lookup");
        if (edit) user.type("?INL:Description", "Main yard");
        user.click("?OK");
        if (edit) user.click("?Cancel");
        // With an edit, OK is refused and the following Cancel ends the run; without one, OK ends
        // it at once with nothing written, so the other station's Type T and the old description
        // stay in both cases.
        EXPECT_EQ(runForm(change, Request::Change), edit ? Response::Cancelled : Response::Completed);
        ASSERT_EQ(warnings.all().size(), 1u) << edit;   // the refusal of the edit only
        EXPECT_EQ(warnings.all()[0].number, Msg::ChangedByOtherStation);
        ASSERT_TRUE(fetchLocation(edit ? "MAIN" : "NORTH"));
        EXPECT_EQ(INL.Description, "Yard");
        EXPECT_EQ(INL.Type, "T");
    }

    ASSERT_TRUE(fetchLocation("MAIN"));
    // With no other station in between, a change is saved as typed.
    user.in("UpdateLocation").type("?INL:Description", "Main yard").click("?OK");
    EXPECT_EQ(runForm(form, Request::Change), Response::Completed);
    ASSERT_TRUE(fetchLocation("MAIN"));
    EXPECT_EQ(INL.Description, "Main yard");
    user.expectDone();
}

// After the refusal the form shows the row as the other station left it, found by what was
// read even when the user typed over its key field too; the user's next edit is written over it.
TEST_F(FormRequests, AfterARefusedChangeTheNextOkSavesOverTheOtherStationsRow) {
    struct Case {
        const char* id;
        const char* typedId;  // typed over the id before the refused OK; blank: left alone
    };
    for (const Case& c : {Case{"MAIN", ""}, Case{"NORTH", "SOUTH"}}) {
        SCOPED_TRACE(c.id);
        test::ReportedWarnings warnings;
        addLocation(c.id, "Yard");
        ASSERT_TRUE(fetchLocation(c.id));
        LocationForm change;
        std::string shown;
        change.onLookup = [&] {
            // The first lookup sets off the other station's update; the second, after the refused
            // OK, records what the description entry then shows.
            if (change.lookups > 1) {  // the second look, after the refusal
                shown = change.window.control(change.descriptionEntry).text;
                return;
            }
            std::thread other([&] {
                folder.useOnThisThread();
                AccessINLoc.Open();
                ASSERT_TRUE(fetchLocation(c.id));
                INL.Description = "Their yard";
                INL.Type = "T";
                EXPECT_EQ(AccessINLoc.Update(), Level::Benign);
                AccessINLoc.Close();
            });
            other.join();
        };
        user.in("UpdateLocation").click("?Lookup");
        // In the NORTH pass the id is typed over as SOUTH before the refused OK, yet the reread
        // row is found by NORTH and the final save lands there.
        if (*c.typedId) user.type("?INL:LocationID", c.typedId);
        user.type("?INL:Description", "My yard")
            .click("?OK")
            .click("?Lookup")
            .type("?INL:Description", "My yard again")
            .click("?OK");
        EXPECT_EQ(runForm(change, Request::Change), Response::Completed);
        user.expectDone();
        ASSERT_EQ(warnings.all().size(), 1u);
        EXPECT_EQ(warnings.all()[0].number, Msg::ChangedByOtherStation);
        EXPECT_EQ(shown, "Their yard");
        ASSERT_TRUE(fetchLocation(c.id));
        EXPECT_EQ(INL.Description, "My yard again");
        EXPECT_EQ(INL.Type, "T");  // the other station's change stays
    }
}

// Deleting never opens the window; asked first, Cancel keeps the record.
TEST_F(FormRequests, DeleteRequestDeletesWithoutOpeningTheWindow) {
    struct Case {
        int action;
        int answer;   // the position of the button pressed on the question; 0: not asked
        bool deleted;
    };
    // Only the Ask cases queue an answer, which is why two messages are counted at the end.
    for (const Case& c : {Case{DeleteAction::Auto, 0, true}, Case{DeleteAction::Ask, 2, false},   // OK|Cancel
                          Case{DeleteAction::Ask, 1, true}}) {
        addLocation("MAIN", "Main yard");
        if (c.answer) user.answerMessage("", c.answer);
        ASSERT_TRUE(fetchLocation("MAIN"));
        LocationForm remove;
        remove.deleteAction = c.action;
        EXPECT_EQ(runForm(remove, Request::Delete), c.deleted ? Response::Completed : Response::Cancelled);
        EXPECT_EQ(fetchLocation("MAIN"), !c.deleted);
        // A kept record is deleted directly so the next pass can add MAIN again.
        if (!c.deleted) {
            ASSERT_TRUE(fetchLocation("MAIN"));
            ASSERT_EQ(AccessINLoc.DeleteRecord(), Level::Benign);
        }
    }
    user.expectDone();
    // The window is titled Location, so that word's absence from the transcript shows the window
    // was never opened.
    EXPECT_EQ(user.transcriptText().find("Location"), std::string::npos);   // no window shown
    EXPECT_EQ(user.messages().size(), 2u);
}

TEST_F(FormRequests, AViewedFormAnswersItsLookupsCancelledWithoutCalling) {
    addLocation("MAIN", "Main yard");
    ASSERT_TRUE(fetchLocation("MAIN"));
    user.in("UpdateLocation").click("?Lookup").type("?INL:Description", "Changed").click("?OK");
    // In View, the lookup button answers Cancelled without calling Run(1), and the typed
    // description is not saved, so the run answers Cancelled.
    EXPECT_EQ(runForm(form, Request::View), Response::Cancelled);
    EXPECT_EQ(form.lookups, 0);
    EXPECT_EQ(form.lookupAnswer, Response::Cancelled);
    ASSERT_TRUE(fetchLocation("MAIN"));
    EXPECT_EQ(INL.Description, "Main yard");

    LocationForm change;
    user.in("UpdateLocation").click("?Lookup").click("?Cancel");
    EXPECT_EQ(runForm(change, Request::Change), Response::Cancelled);
    // In Change, Run(1) is called once, finds Select in the global request, and answers Completed
    // as LocationForm does for number 1.
    EXPECT_EQ(change.lookups, 1);
    EXPECT_EQ(change.lookupRequest, Request::Select);
    EXPECT_EQ(change.lookupAnswer, Response::Completed);
    user.expectDone();
}

// The history key puts back the focused field's value from the last record this form
// saved on the thread; another thread has its own history.
TEST_F(FormRequests, FieldHistoryRecallsTheLastSavedValuePerThread) {
    // Saving MAIN puts its description in this thread's history, since the form registers the
    // description entry as a history field.
    user.in("UpdateLocation").type("?INL:LocationID", "MAIN").type("?INL:Description", "Main yard").click("?OK");
    ASSERT_EQ(runForm(form, Request::Insert), Response::Completed);

    // The history key in the empty description brings back Main yard, and this second form saves
    // it with NORTH.
    LocationForm second;
    user.in("UpdateLocation").click("?INL:Description").press(ui::key::ctrlQuote)
        .type("?INL:LocationID", "NORTH").click("?OK");
    ASSERT_EQ(runForm(second, Request::Insert), Response::Completed);
    ASSERT_TRUE(fetchLocation("NORTH"));
    EXPECT_EQ(INL.Description, "Main yard");

    // A thread with no saves of its own has no history, so the same key leaves EAST's description
    // blank.
    std::thread other([&] {
        folder.useOnThisThread();
        test::ScriptedUser otherUser;
        LocationForm third;
        otherUser.in("UpdateLocation").click("?INL:Description").press(ui::key::ctrlQuote)
            .type("?INL:LocationID", "EAST").click("?OK");
        EXPECT_EQ(runForm(third, Request::Insert), Response::Completed);
    });
    other.join();
    // The browse waits for its next input before it reads again, and so sees the other save.
    beforeInputWait();
    ASSERT_TRUE(fetchLocation("EAST"));
    EXPECT_EQ(INL.Description, "");
    user.expectDone();
}

}  // namespace
}  // namespace krv
