/*
 * Builds each numbered standard warning from a fixed table with one entry per number, in order.
 * composeWarning gathers the pieces a text may use just once: the thread's error part, both texts
 * clipped, and the last error code. It then calls the entry's title and text functions with those
 * pieces and copies the entry's buttons, default and halt settings. The icon and the tells-error
 * flag come from two number lists kept beside the table, not from the entry.
 */
#include "frame/standard_warnings.h"

#include <array>

#include "platform/runtime/core/error_reason.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {
namespace {

using ui::MessageIcon;
namespace button = ui::button;

// Everything a title or text may draw on, gathered once per composed warning so that both
// functions see the same error and texts.
struct Pieces {
    std::string e;   // the error part
    std::string t1;  // the first text, clipped
    std::string t2;  // the second text, clipped
    int code;        // the thread's last error code
};

using Piece = std::string (*)(const Pieces&);

// One table row. Buttons and default fall back to OK. A haltOn of 0 with an empty halt text means
// no answer ends the program; warnings 1, 3, 4, 5 and 22 halt on any answer, and warning 2 halts
// on No.
struct Entry {
    Piece title;
    Piece text;
    int buttons = button::ok;
    int defaultButton = button::ok;
    int haltOn = 0;
    const char* haltText = "";
};

constexpr int yesNo = button::yes | button::no;
constexpr int anyAnswer = ComposedWarning::anyAnswer;
constexpr int yesNoCancel = button::yes | button::no | button::cancel;

// TITLE wraps a fixed title in a function that ignores the pieces. TEXT's (void)p keeps texts that
// use no piece, such as warning 23, from leaving p unused. Both macros are undefined right after
// the table.
#define TITLE(t) [](const Pieces&) -> std::string { return t; }
#define TEXT(expr) [](const Pieces& p) -> std::string { (void)p; return expr; }

// Entry n sits at index n - 1, so each row's number comment must match its position. Some titles
// and texts choose at compose time. Warning 15 says the record was changed by another station when
// the code is 0 or recordChanged; otherwise it shows the error with t1 as the cause. Warning 29
// reads t1 "Down" as end of file and any other value as beginning. Warning 31 reads "Put" as a
// change and anything else as a delete. Warning 34 shows t1 lower-cased first, then as given.
const std::array<Entry, lastStandardWarning> table{{
    /* 1 */ {TITLE("Invalid File"), TEXT("Error: (" + p.e + ") accessing " + p.t1 + ".  Press OK to end this application."),
             button::ok, button::ok, anyAnswer, "Invalid File!"},
    /* 2 */ {TITLE("Invalid Key"), TEXT(p.t1 + " key file is invalid.  Do you want to rebuild the key?"), yesNo,
             button::yes, button::no, "Invalid Key!"},
    /* 3 */ {TITLE("Key Rebuild Error"),
             TEXT("Error: (" + p.e + ") repairing key for " + p.t1 + ".  Press OK to end this application."),
             button::ok, button::ok, anyAnswer, "Error Rebuilding Key!"},
    /* 4 */ {TITLE("File Creation Error"),
             TEXT("Error: (" + p.e + ") creating " + p.t1 + ".  Press OK to end this application."), button::ok,
             button::ok, anyAnswer, "File Creation Error!"},
    /* 5 */ {TITLE("File Creation Error"),
             TEXT("Error: (" + p.e + ") opening created file:" + p.t1 + ".  Press OK to end this application."),
             button::ok, button::ok, anyAnswer, "File Creation Error!"},
    /* 6 */ {TITLE("Procedure not defined"), TEXT("The Procedure " + p.t1 + " has not been defined.")},
    /* 7 */ {TITLE("Record Read Error"), TEXT("Unable to read keyed record.  Error: " + p.e + ".  Insert Aborted")},
    /* 8 */ {TITLE("Range Error"), TEXT("The value of " + p.t1 + " must be lower than " + p.t2 + ".")},
    /* 9 */ {TITLE("Range Error"), TEXT("The value of " + p.t1 + " must be higher than " + p.t2 + ".")},
    /* 10 */ {TITLE("Range Error"), TEXT("The value of " + p.t1 + " must be between " + p.t2 + ".")},
    /* 11 */ {TITLE("Field Contents Error"), TEXT("The value for " + p.t1 + " must be found in the " + p.t2 + " file.")},
    /* 12 */ {TITLE("Referential Integrity Update Error"),
              TEXT("This record is referenced from the file " + p.t1 +
                   ".  Linking field(s) have been restricted from change and have been reset to original values.")},
    /* 13 */ {TITLE("Referential Integrity Delete Error"),
              TEXT("This record is referenced from the file " + p.t1 +
                   ".  This record cannot be deleted while these references exist.")},
    /* 14 */ {TITLE("Record Insert Error"),
              TEXT("An error was experienced during the update of record.  Error: " + p.e + ".")},
    /* 15 */ {TITLE("Update Operation Error"),
              TEXT(p.code != 0 && p.code != errors::recordChanged
                       ? "An error (" + p.e + ") was experienced when attempting to update a record from the file.  "
                         "Probable Cause: " + p.t1 + "."
                       : std::string("This record was changed by another station."))},
    /* 16 */ {TITLE("Record Update Error"),
              TEXT("An error was experienced changing this record.  Do you want to try to save again?"), yesNoCancel,
              button::cancel},
    /* 17 */ {TITLE("Delete Operation Error"),
              TEXT("An error (" + p.e + ") was experienced when attempting to delete a record from the file " + p.t1 +
                   ".")},
    /* 18 */ {TITLE("Record Update Error"),
              TEXT("An error was experienced deleting this record.  Do you want to try to save again?"), yesNoCancel,
              button::cancel},
    /* 19 */ {TITLE("Invalid Request"),
              TEXT("This procedure was called to insert a record, however inserts are not allowed for this procedure."
                   "  Press OK to return to the calling procedure")},
    /* 20 */ {TITLE("Invalid Request"),
              TEXT("This procedure was called to change a record, however changes are not allowed for this procedure."
                   "  Press OK to return to the calling procedure")},
    /* 21 */ {TITLE("Invalid Request"),
              TEXT("This procedure was called to delete a record, however deletions are not allowed for this "
                   "procedure.  Press OK to return to the calling procedure")},
    /* 22 */ {TITLE("File Creation Not Allowed"),
              TEXT("The File " + p.t1 +
                   " was not found, and creation of the file is not allowed.  Press OK to end this application."),
              button::ok, button::ok, anyAnswer, "File Creation Error!"},
    /* 23 */ {TITLE("Update Cancelled"), TEXT("Are you sure you want to cancel?"), yesNo, button::no},
    /* 24 */ {TITLE("Duplicate Key Error"), TEXT("Adding this record creates a duplicate entry for the key:" + p.t1)},
    /* 25 */ {TITLE("Auto Increment Error"),
              TEXT("Attempts to automatically number this record have failed.  Error: " + p.e + "."),
              button::retry | button::cancel, button::cancel},
    /* 26 */ {TITLE("File Load Error"), TEXT(p.t1 + " File Load Error.  Error: " + p.e + ".")},
    /* 27 */ {TITLE("Cancel Request"), TEXT("Are you certain you want to stop loading " + p.t1 + "?"),
              button::ok | button::cancel, button::cancel},
    /* 28 */ {TITLE("File Load Error"), TEXT(p.t1 + " File Load Error.  The file you've requested contains no text.")},
    /* 29 */ {TEXT(p.t1 == "Down" ? "End of File Error" : "Beginning of File Error"),
              TEXT(p.t1 == "Down" ? "The end of the viewed file was encountered.  Do you want to start again from "
                                    "the beginning?"
                                  : "The beginning of the viewed file was encountered.  Do you want to start again "
                                    "from the end of the file?"),
              yesNo, button::yes},
    /* 30 */ {TITLE("File Access Error"), TEXT("File (" + p.t1 + ") could not be opened.  Error: " + p.e + ".")},
    /* 31 */ {TEXT(p.t1 == "Put" ? "Process PUT Error" : "Process DELETE Error"),
              TEXT(p.t1 == "Put" ? "An error was experienced when making changes to the " + p.t2 + " file.  Error: " + p.e
                                 : "An error was experienced when deleting a record from the " + p.t2 +
                                       " file.  Error: " + p.e)},
    /* 32 */ {TITLE("Confirm Delete"),
              TEXT("You've selected to delete the highlighted record.  Press OK to confirm deletion of this record."),
              button::ok | button::cancel, button::cancel},
    /* 33 */ {TITLE("Update Cancelled"), TEXT("Do you want to save the changes to this record?"), yesNoCancel,
              button::no},
    /* 34 */ {TITLE("Transaction Framing Error"),
              TEXT("Error: (" + p.e + ") attempting to frame the " + lower(p.t1) + " transaction on " + p.t2 + ".  " +
                   p.t1 + " transaction cancelled.")},
    /* 35 */ {TITLE("Record Retrieval Error"),
              TEXT("Error: (" + p.e + ") attempting to access a record from the " + p.t1 +
                   " file.  Returning to previous window.")},
    /* 36 */ {TITLE("View Open Error"),
              TEXT("Error: (" + p.e + ") attempting to open the current VIEW. Filter and Range Limits ignored.")},
    /* 37 */ {TITLE("Record Added"),
              TEXT("This record has been added to the file. Do you want to add another record?"), yesNo, button::yes},
    /* 38 */ {TITLE("Record Was Not Updated"),
              TEXT("This record was changed by another station. Those changes will now be displayed. Use the Ditto "
                   "Button or Ctrl+' to recall your changes.")},
}};

#undef TITLE
#undef TEXT

// The seven warnings that ask (2, 23, 27, 29, 32, 33 and 37) get the question icon; every other
// number gets the exclamation icon in composeWarning.
bool isQuestion(int number) {
    switch (number) {
    case 2: case 23: case 27: case 29: case 32: case 33: case 37: return true;
    default: return false;
    }
}

// The warnings that tell of the thread's last error and ask nothing.
bool tellsError(int number) {
    // A listed number still sets tellsError only while the thread's error code is something other
    // than noError; composeWarning checks that.
    switch (number) {
    case 7:
    case 14:
    case 15:
    case 17:
    case 26:
    case 30:
    case 31:
    case 34:
    case 35:
    case 36: return true;
    default: return false;
    }
}

}  // namespace

// Computed anew from the thread's current error on each call, so it reflects whatever error the
// thread holds at that moment.
std::string warningErrorPart() { return errorReason(threadError(), 150); }

// Numbers outside the table give no warning: 0 and 39 both return nullopt.
std::optional<ComposedWarning> composeWarning(int number, std::string_view firstText, std::string_view secondText) {
    if (number < firstStandardWarning || number > lastStandardWarning) return std::nullopt;
    // The range check above keeps number - 1 within 0 to 37; warning 1 is table[0].
    const Entry& entry = table[static_cast<std::size_t>(number - 1)];
    // The error part and code are read before any text is built, and every entry receives all four
    // pieces whether its text uses them or not.
    Pieces pieces{warningErrorPart(), clip(firstText), clip(secondText), errorCode()};
    ComposedWarning warning;
    warning.title = entry.title(pieces);
    warning.text = entry.text(pieces);
    warning.icon = isQuestion(number) ? ui::MessageIcon::Question : ui::MessageIcon::Exclamation;
    warning.buttons = entry.buttons;
    warning.defaultButton = entry.defaultButton;
    warning.haltOn = entry.haltOn;
    warning.haltText = entry.haltText;
    // The code is read again here. Warning 30 with no error code set, for instance, leaves
    // tellsError false even though 30 is in the list.
    warning.tellsError = tellsError(number) && errorCode() != errors::noError;
    return warning;
}

}  // namespace krv
