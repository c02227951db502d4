/*
 * Tests the notes procedures. UPDATENOTES adds, changes or deletes one note according to
 * GLOBALREQUEST, BROWSENOTE lists and edits a record's notes, and LIMITPRINTNOTES prints an item's
 * notes to a recording printer. JOBFIELD names the owning file and REPORTFILTER names the record.
 * The fixture opens the notes file for each test and closes it afterwards. Tests add notes
 * directly through AccessNotes and read them all back through Notes, so a check sees every row,
 * not only those of the record under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "records/file_managers.h"
#include "suite/krvmisc.h"
#include "suite_fixture.h"
#include "tests/support/raw_sql.h"
#include "tests/support/recording_printer.h"

namespace krv::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class NotesTest : public SuiteTest {
protected:
    NotesTest() { AccessNotes.Open(); }
    ~NotesTest() override { AccessNotes.Close(); }

    // Inserts one note straight through the file manager, with its text built from the heading. It
    // returns the RecordID that the insert assigned, so a test can tag that note.
    static std::uint32_t addNote(const char* owner, const char* entity, const char* heading) {
        AccessNotes.PrimeRecord();
        NOTE.FileName = owner;
        NOTE.EntityID = entity;
        NOTE.Heading = heading;
        NOTE.Note = std::string(heading) + " text";
        EXPECT_EQ(AccessNotes.Insert(), Level::Benign);
        return NOTE.RecordID.get();
    }

    // Every note as "owner/entity/heading".
    static std::vector<std::string> allNotes() {
        std::vector<std::string> notes;
        // set must return 0 before the walk; next then returns 0 for each row until no rows
        // remain.
        EXPECT_EQ(Notes.set(), 0);
        while (Notes.next() == 0) {
            notes.push_back(NOTE.FileName.clipped() + "/" + NOTE.EntityID.clipped() + "/" + NOTE.Heading.clipped());
        }
        return notes;
    }
};

TEST_F(NotesTest, AddsChangesAndDeletesOneNote) {
    // Request 1 adds a note under JOBFIELD and REPORTFILTER. The later requests 2 and 3 act on the
    // note that step left in the buffer.
    GLO.GLOBALREQUEST = 1;
    GLO.JOBFIELD = "INMaster";
    GLO.REPORTFILTER = "PVC-050";
    user.in("UPDATENOTES").type("?NOTE:Heading", "Supplier").type("?NOTE:Note", "Ask for the blue caps").click("?OK");
    UPDATENOTES();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
    ASSERT_EQ(allNotes(), std::vector<std::string>{"INMaster/PVC-050/Supplier"});
    EXPECT_EQ(NOTE.Date.get(), 82531);  // today
    EXPECT_EQ(NOTE.Note, "Ask for the blue caps");

    GLO.GLOBALREQUEST = 2;
    // Even with JOBFIELD changed, the changed note keeps INMaster as its owner.
    GLO.JOBFIELD = "ignored";
    user.in("UPDATENOTES").type("?NOTE:Heading", "Vendor").click("?OK");
    UPDATENOTES();
    EXPECT_EQ(allNotes(), std::vector<std::string>{"INMaster/PVC-050/Vendor"});

    // The delete uses no dialog, since no script is given for it.
    GLO.GLOBALREQUEST = 3;
    UPDATENOTES();
    EXPECT_TRUE(allNotes().empty());
}

TEST_F(NotesTest, TheTicketsNotesAreListedAndEditedUnderItsId) {
    addNote("INTicket", "7", "Other ticket");
    addNote("INMaster", "42", "An item");
    addNote("INTicket", "42", "Deliver");
    GLO.JOBFIELD = "INTicket";
    // REPORTFILTER holds the padded ID 42 followed by a title. Notes are kept under 42, and the
    // title must appear in the transcript.
    GLO.REPORTFILTER = "42             Notes for Unposted Inventory Pick Ticket 1001";
    user.in("BROWSENOTE")
        .click("?Change")  // the first row: the ticket's own note
        .in("UPDATENOTES").type("?NOTE:Heading", "Deliver early").click("?OK")
        .in("BROWSENOTE").click("?Insert")
        .in("UPDATENOTES").type("?NOTE:Heading", "Gate code").click("?OK")
        .in("BROWSENOTE").click("?Close");

    BROWSENOTE();

    user.expectDone();
    EXPECT_THAT(user.transcript(), Contains(HasSubstr("\"Notes for Unposted Inventory Pick Ticket 1001\"")));
    // The notes of ticket 7 and item 42 are unchanged, so the browse keeps to both the owning file
    // and the ID.
    EXPECT_EQ(allNotes(), (std::vector<std::string>{"INTicket/7/Other ticket", "INMaster/42/An item",
                                                    "INTicket/42/Deliver early", "INTicket/42/Gate code"}));
}

class PrintNotesTest : public NotesTest {
protected:
    RecordingPrinter printer;
};

TEST_F(PrintNotesTest, PrintsTheTaggedNotesOfTheItem) {
    addNote("INMaster", "PVC-050", "First");
    std::uint32_t tagged = addNote("INMaster", "PVC-050", "Second");
    addNote("INMaster", "CU-075", "Other item");
    GLO.TAGQUE2.free();
    // Tagging one note's RecordID in TAGQUE2 limits the print to that note.
    GLO.TAGQUE2.add(TagQueueRow{static_cast<std::int32_t>(tagged)});
    GLO.JOBFIELD = "INMaster";
    GLO.REPORTFILTER = "PVC-050";

    LIMITPRINTNOTES();

    EXPECT_EQ(printer.job, "Notes for PVC-050");
    EXPECT_THAT(printer.text, AllOf(HasSubstr("Notes for PVC-050"), HasSubstr("Second text"),
                                    Not(HasSubstr("First")), Not(HasSubstr("Other item"))));
    // TAGQUE2 is a shared global, so it is freed for later tests.
    GLO.TAGQUE2.free();
}

// A read of the notes that fails midway is no end of the item's notes: the person is told once,
// naming the file, and nothing is printed.
TEST_F(PrintNotesTest, AFailedReadOfTheNotesIsToldOnceAndPrintsNothing) {
    addNote("INMaster", "PVC-050", "First");
    addNote("INMaster", "PVC-050", "Second");
    // Dropping the Heading column after the notes were saved makes reading them fail.
    runSql(folder, "ALTER TABLE Notes DROP COLUMN Heading");
    GLO.TAGQUE2.free();
    GLO.JOBFIELD = "INMaster";
    GLO.REPORTFILTER = "PVC-050";
    user.answerMessage("no such column", 1);  // the driver's reason, with the file named
    LIMITPRINTNOTES();
    user.expectDone();
    EXPECT_THAT(user.transcript(), Contains(HasSubstr("Notes")));
    EXPECT_EQ(printer.job, "");
    EXPECT_EQ(printer.text, "");
}

TEST_F(PrintNotesTest, WithNothingTaggedEveryNoteOfTheItemPrintsAndWithoutNotesNothingDoes) {
    addNote("INMaster", "PVC-050", "First");
    addNote("INMaster", "PVC-050", "Second");
    GLO.TAGQUE2.free();
    GLO.JOBFIELD = "INMaster";
    GLO.REPORTFILTER = "PVC-050";
    LIMITPRINTNOTES();
    EXPECT_THAT(printer.text, AllOf(HasSubstr("First text"), HasSubstr("Second text")));

    // The printer text is cleared so that any output from the second call appears on its own.
    printer.text.clear();
    GLO.REPORTFILTER = "CU-075";
    // An item with no notes gets this message, and the printer stays empty.
    user.answerMessage("There are no notes to print for CU-075.", 1);
    LIMITPRINTNOTES();
    EXPECT_EQ(printer.text, "");
    user.expectDone();
}

}  // namespace
}  // namespace krv::test
