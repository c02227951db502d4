/*
 * Pins down the standard warning table and how it is shown. composeWarning builds each warning
 * number's title, text, icon, buttons, default button and halting rule from two texts and the last
 * error, and ShowWarning shows that warning and returns the button pressed. Both texts lose their
 * trailing spaces before use. The error part comes from the current error, which is either a
 * numbered error or a driver's message with its code. ShowWarningTest installs a halt hook that
 * throws, so warnings that end the program can be caught and checked without stopping the test
 * run.
 */
#include "frame/standard_warnings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/show_warning.h"
#include "platform/runtime/core/halt.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

using ui::MessageIcon;
namespace button = ui::button;

// Short names for the button flags keep each table row on a line; the flags combine with |, as in
// yesNo.
constexpr int ok = button::ok, yes = button::yes, no = button::no, cancel = button::cancel, retry = button::retry;
constexpr int yesNo = yes | no, yesNoCancel = yes | no | cancel;
constexpr auto X = MessageIcon::Exclamation;
constexpr auto Q = MessageIcon::Question;

// One expected row: the warning number, what the box shows, and haltOn, the answer that halts the
// program, with 0 meaning none, plus the text the halt carries.
struct Expected {
    int number;
    const char* title;
    const char* text;
    MessageIcon icon;
    int buttons;
    int defaultButton;
    int haltOn;
    const char* haltText;
};

// A haltOn of anyAnswer halts whichever button is pressed, as with the single OK of warning 1.
constexpr int always = ComposedWarning::anyAnswer;

// Every warning with first text "Items", second text "Vendors  " and the last error 35.
const Expected table[] = {
    {1, "Invalid File", "Error: (Record Not Found (35)) accessing Items.  Press OK to end this application.", X, ok, ok,
     always, "Invalid File!"},
    {2, "Invalid Key", "Items key file is invalid.  Do you want to rebuild the key?", Q, yesNo, yes, no,
     "Invalid Key!"},
    {3, "Key Rebuild Error",
     "Error: (Record Not Found (35)) repairing key for Items.  Press OK to end this application.", X, ok, ok, always,
     "Error Rebuilding Key!"},
    {4, "File Creation Error", "Error: (Record Not Found (35)) creating Items.  Press OK to end this application.", X,
     ok, ok, always, "File Creation Error!"},
    {5, "File Creation Error",
     "Error: (Record Not Found (35)) opening created file:Items.  Press OK to end this application.", X, ok, ok, always,
     "File Creation Error!"},
    {6, "Procedure not defined", "The Procedure Items has not been defined.", X, ok, ok, 0, ""},
    {7, "Record Read Error", "Unable to read keyed record.  Error: Record Not Found (35).  Insert Aborted", X, ok, ok, 0,
     ""},
    {8, "Range Error", "The value of Items must be lower than Vendors.", X, ok, ok, 0, ""},
    {9, "Range Error", "The value of Items must be higher than Vendors.", X, ok, ok, 0, ""},
    {10, "Range Error", "The value of Items must be between Vendors.", X, ok, ok, 0, ""},
    {11, "Field Contents Error", "The value for Items must be found in the Vendors file.", X, ok, ok, 0, ""},
    {12, "Referential Integrity Update Error",
     "This record is referenced from the file Items.  Linking field(s) have been restricted from change and have been "
     "reset to original values.",
     X, ok, ok, 0, ""},
    {13, "Referential Integrity Delete Error",
     "This record is referenced from the file Items.  This record cannot be deleted while these references exist.", X,
     ok, ok, 0, ""},
    {14, "Record Insert Error", "An error was experienced during the update of record.  Error: Record Not Found (35).",
     X, ok, ok, 0, ""},
    {15, "Update Operation Error",
     "An error (Record Not Found (35)) was experienced when attempting to update a record from the file.  Probable "
     "Cause: Items.",
     X, ok, ok, 0, ""},
    {16, "Record Update Error", "An error was experienced changing this record.  Do you want to try to save again?", X,
     yesNoCancel, cancel, 0, ""},
    {17, "Delete Operation Error",
     "An error (Record Not Found (35)) was experienced when attempting to delete a record from the file Items.", X, ok,
     ok, 0, ""},
    {18, "Record Update Error", "An error was experienced deleting this record.  Do you want to try to save again?", X,
     yesNoCancel, cancel, 0, ""},
    {19, "Invalid Request",
     "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to "
     "return to the calling procedure",
     X, ok, ok, 0, ""},
    {20, "Invalid Request",
     "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to "
     "return to the calling procedure",
     X, ok, ok, 0, ""},
    {21, "Invalid Request",
     "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK "
     "to return to the calling procedure",
     X, ok, ok, 0, ""},
    {22, "File Creation Not Allowed",
     "The File Items was not found, and creation of the file is not allowed.  Press OK to end this application.", X, ok,
     ok, always, "File Creation Error!"},
    {23, "Update Cancelled", "Are you sure you want to cancel?", Q, yesNo, no, 0, ""},
    {24, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:Items", X, ok, ok, 0, ""},
    {25, "Auto Increment Error",
     "Attempts to automatically number this record have failed.  Error: Record Not Found (35).", X, retry | cancel,
     cancel, 0, ""},
    {26, "File Load Error", "Items File Load Error.  Error: Record Not Found (35).", X, ok, ok, 0, ""},
    {27, "Cancel Request", "Are you certain you want to stop loading Items?", Q, ok | cancel, cancel, 0, ""},
    {28, "File Load Error", "Items File Load Error.  The file you've requested contains no text.", X, ok, ok, 0, ""},
    {29, "Beginning of File Error",
     "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", Q,
     yesNo, yes, 0, ""},
    {30, "File Access Error", "File (Items) could not be opened.  Error: Record Not Found (35).", X, ok, ok, 0, ""},
    {31, "Process DELETE Error",
     "An error was experienced when deleting a record from the Vendors file.  Error: Record Not Found (35)", X, ok, ok,
     0, ""},
    {32, "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", Q, ok | cancel,
     cancel, 0, ""},
    {33, "Update Cancelled", "Do you want to save the changes to this record?", Q, yesNoCancel, no, 0, ""},
    {34, "Transaction Framing Error",
     "Error: (Record Not Found (35)) attempting to frame the items transaction on Vendors.  Items transaction "
     "cancelled.",
     X, ok, ok, 0, ""},
    {35, "Record Retrieval Error",
     "Error: (Record Not Found (35)) attempting to access a record from the Items file.  Returning to previous window.",
     X, ok, ok, 0, ""},
    {36, "View Open Error",
     "Error: (Record Not Found (35)) attempting to open the current VIEW. Filter and Range Limits ignored.", X, ok, ok, 0,
     ""},
    {37, "Record Added", "This record has been added to the file. Do you want to add another record?", Q, yesNo, yes, 0,
     ""},
    {38, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' "
     "to recall your changes.",
     X, ok, ok, 0, ""},
};

TEST(StandardWarnings, EveryNumberHasItsTitleTextIconButtonsAndDefault) {
    // Every row expects error 35 to read "Record Not Found (35)", so that error must be set before
    // composing.
    setError(errors::recordNotFound);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.number);
        // Trailing spaces of both texts are dropped, so "Items  " shows as "Items". Numbers 0 and
        // 39 fall outside 1 to 38 and compose nothing.
        auto w = composeWarning(e.number, "Items  ", "Vendors  ");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title, e.title);
        EXPECT_EQ(w->text, e.text);
        EXPECT_EQ(w->icon, e.icon);
        EXPECT_EQ(w->buttons, e.buttons);
        EXPECT_EQ(w->defaultButton, e.defaultButton);
        EXPECT_EQ(w->haltOn, e.haltOn);
        EXPECT_EQ(w->haltText, e.haltText);
    }
    EXPECT_FALSE(composeWarning(0, "", ""));
    EXPECT_FALSE(composeWarning(39, "", ""));
}

TEST(StandardWarnings, TextsThatDependOnTheFirstTextOrTheLastError) {
    setError(errors::recordNotFound);
    // Warning 29 reads its first text as a direction: "Down" gives the end-of-file form, while
    // "Items" in the table gave the beginning-of-file form.
    EXPECT_EQ(composeWarning(29, "Down", "")->title, "End of File Error");
    EXPECT_EQ(composeWarning(29, "Down", "")->text,
              "The end of the viewed file was encountered.  Do you want to start again from the beginning?");
    // Warning 31 takes its action from the first text and the file name from the second. "Put"
    // gives a PUT title and speaks of changes to INItem, whereas "Items" in the table gave the
    // DELETE form.
    EXPECT_EQ(composeWarning(31, "Put", "INItem")->title, "Process PUT Error");
    EXPECT_EQ(composeWarning(31, "Put", "INItem")->text,
              "An error was experienced when making changes to the INItem file.  Error: Record Not Found (35)");

    // Warning 15 names a probable cause only while some other error is set; with no error, or with
    // recordChanged, it says the record was changed by another station.
    for (int code : {errors::noError, errors::recordChanged}) {
        if (code) setError(code); else clearError();
        EXPECT_EQ(composeWarning(15, "Items", "")->text, "This record was changed by another station.") << code;
    }
}

TEST(StandardWarnings, ErrorPartOfADriverErrorCarriesTheDriversMessageAndCode) {
    // The driver's message loses its trailing spaces and is followed by its code in parentheses.
    setDriverError(14, "unable to open database file  ", "INMaster");
    EXPECT_EQ(warningErrorPart(), "unable to open database file (14)");
    EXPECT_EQ(composeWarning(35, "INMaster", "")->text,
              "Error: (unable to open database file (14)) attempting to access a record from the INMaster file.  "
              "Returning to previous window.");

    // A long message is shortened at a word, never its code: "(47." would leave the person
    // guessing (errorReason's own test holds the lengths).
    setDriverError(1, "no such column: " + std::string(140, 'c') + "  and more", "INLoc");
    // The long message is cut back at a word, leaving "no such column:" followed by "...", while
    // the code " (1)" is always kept whole.
    EXPECT_EQ(warningErrorPart(), "no such column:... (1)");
    EXPECT_THAT(composeWarning(30, "INLoc", "")->text, ::testing::EndsWith(" (1)."));

    clearError();
    // With the error cleared, the error part has an empty message and code 0, so the parentheses
    // hold " (0)".
    EXPECT_EQ(composeWarning(36, "", "")->text,
              "Error: ( (0)) attempting to open the current VIEW. Filter and Range Limits ignored.");
}

class ShowWarningTest : public ::testing::Test {
protected:
    // Each test routes halts through throwHalt, so a fatal warning raises HaltException instead of
    // ending the program; TearDown puts the earlier hook back for other tests.
    void SetUp() override { previous_ = setHaltHook(throwHalt); }
    void TearDown() override { setHaltHook(previous_); }
    HaltHook previous_;
};

TEST_F(ShowWarningTest, ShowsTheMessageAndReturnsTheButtonPressed) {
    test::ScriptedUser user;
    setError(errors::recordNotFound);
    // Each answer pairs part of the message text with the position of the button to press.
    // Position 3 of Yes, No, Cancel is Cancel, and position 1 of a lone OK is OK.
    user.answerMessage("Do you want to save the changes", 3).answerMessage("attempting to access", 1);
    EXPECT_EQ(ShowWarning(33, "", ""), cancel);
    EXPECT_EQ(ShowFileWarning(35, "POLimits"), ok);
    ASSERT_EQ(user.messages().size(), 2u);
    const ui::MessageRequest& question = user.messages()[0].request;
    EXPECT_EQ(question.title, "Update Cancelled");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    // The default button is given as a position counted from 1, so warning 33's default of No is
    // 2.
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(user.messages()[1].request.title, "Record Retrieval Error");
    EXPECT_NE(user.messages()[1].request.text.find("from the POLimits file."), std::string::npos);
}

TEST_F(ShowWarningTest, FatalWarningsEndTheProgramThroughTheHaltHook) {
    struct Case {
        int number;
        int answer;  // button position
        const char* haltText;
    };
    for (const Case& c : {Case{1, 1, "Invalid File!"}, Case{2, 2, "Invalid Key!"}, Case{3, 1, "Error Rebuilding Key!"},
                          Case{4, 1, "File Creation Error!"}, Case{5, 1, "File Creation Error!"},
                          Case{22, 1, "File Creation Error!"}}) {
        SCOPED_TRACE(c.number);
        test::ScriptedUser user;
        // Warnings 1, 3, 4, 5 and 22 halt on their only button, while warning 2 halts only on its
        // second button, No.
        user.answerMessage("", c.answer);
        try {
            ShowWarning(c.number, "INMaster", "");
            // Reached only if ShowWarning returns, which a fatal answer must not allow.
            ADD_FAILURE() << "no halt";
        } catch (const HaltException& e) {
            EXPECT_STREQ(e.what(), c.haltText);
        }
    }
    test::ScriptedUser user;
    // Answering warning 2 with Yes, its first button, does not halt and returns yes.
    user.answerMessage("key file is invalid", 1);
    EXPECT_EQ(ShowWarning(2, "INMaster", ""), yes);
}

}  // namespace
}  // namespace krv
