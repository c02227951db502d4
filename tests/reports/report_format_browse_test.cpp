/*
 * Drives the reorder-limits format browse through a scripted user and checks what each button
 * leaves behind: format rows, favourites, list rows, messages and previewer calls. Each test
 * queues clicks and message answers on `user`, calls the browse, and then reads the files back.
 * The fixture's StandardWarningsShown member sends the class library's numbered warnings through
 * ShowWarning, so the script sees them as messages it must answer. Some tests alter the SQL tables
 * directly so that a read, a numbering insert or an update fails.
 */
#include "reports/stock/browse_in_reorder_limits.h"

#include <latch>
#include <thread>

#include "frame/show_warning.h"
#include "platform/classlib/error_class.h"
#include "platform/runtime/data/data_session.h"
#include "reports/formats/format_rows.h"
#include "reports/formats/report_format_browse.h"
#include "reports/stock/print_in_reorder.h"
#include "reports/stock/update_in_reorder_limits.h"

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date_time.h"
#include "tests/support/raw_sql.h"
#include "tests/reports/report_formats_fixture.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The procedure name the script uses to address the browse window.
constexpr const char* browse = "BrowseINReorderLimits";

// The class library's numbered messages shown as the loaded library shows them.
class StandardWarningsShown {
public:
    // Installs a reporter that passes the number and both texts to ShowWarning and keeps the
    // reporter it replaced. The destructor moves that one back, so the change lasts only for one
    // test.
    StandardWarningsShown()
        : previous_(setWarningReporter([](int number, std::string_view text1, std::string_view text2) {
              return static_cast<int>(ShowWarning(number, text1, text2));
          })) {}
    ~StandardWarningsShown() { setWarningReporter(std::move(previous_)); }
    // A copy would restore `previous_` a second time, so copying is deleted.
    StandardWarningsShown(const StandardWarningsShown&) = delete;
    StandardWarningsShown& operator=(const StandardWarningsShown&) = delete;

private:
    // The reporter that was in place before construction. Only the destructor uses it.
    WarningReporter previous_;
};

// Adds the warning routing and a `run` helper that plays a queued browse script to its end.
class ReportFormatBrowseTest : public ReportFormatsTest {
protected:
    // As a member, it is built after the base fixture and destroyed before it, so the whole test
    // body has the warnings routed.
    StandardWarningsShown warnings;

    // The browse returns when the script closes it. expectDone fails the test if a queued step was
    // never played. reopenFiles opens again the files the window closed, so the checks that follow
    // can read them.
    void run() {
        BrowseINReorderLimits();
        user.expectDone();
        reopenFiles();
    }
};

// The titles sort as Annual, Monthly, Weekly, so row 1 is Annual. Its duplicate belongs to the
// current user, ADM, and is unlocked.
TEST_F(ReportFormatBrowseTest, ListsTheReportsOwnFormatsInTitleOrder) {
    addFormat(reorder, "Weekly");
    addFormat("IN Stock", "Another report's");
    addFormat(reorder, "Annual");
    addFormat(reorder, "Monthly");
    user.in(browse).clickRow("?BROWSE:1", 1).click("?DUPLICATE").close();
    run();
    EXPECT_THAT(storedFormats(), Contains("Copy of Annual | ADM | 0")) << "row 1 is the first title";
}

// A locked format refuses its delete only while its owner is another user who still exists.
TEST_F(ReportFormatBrowseTest, ALockedFormatIsKeptOnlyWhileItsOwnerExists) {
    // For each case: the owner the locked format gets, whether that user is on file, and whether
    // OK on the delete removes the format.
    struct Case {
        const char* name;
        const char* owner;
        bool ownerExists;
        bool deleted;
    };
    const Case cases[] = {
        {"another user who exists", "BOB", true, false},
        {"a removed user", "SUE", false, true},
        {"a blank owner", "", false, true},
        {"its own owner", "ADM", true, true},
    };
    // Only BOB is added. SUE has no row, and ADM is the fixture's current user.
    addUser("BOB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds a fresh format. A kept one is removed at the end of its case, so row 1 is
        // always the new format.
        const std::uint32_t id = addFormat(reorder, "Locked", [&] {
            POL.Locked = 1;
            POL.UserID = c.owner;
        });
        user.in(browse).clickRow("?BROWSE:1", 1).click("?DELETE");
        // Only the first case gets this refusal, which is why it names BOB.
        if (!c.deleted) user.answerMessage("This report is locked and can only be modified or deleted by user BOB.", 1);
        else
            user.answerMessage("delete the highlighted record", 1);  // OK
        user.in(browse).close();
        run();
        // readFormat is true while the row exists, so it must equal the opposite of `deleted`.
        EXPECT_EQ(readFormat(id), !c.deleted);
        if (!c.deleted) {
            EXPECT_EQ(user.messages().back().request.title, "Report Cannot Be Deleted");
            // readFormat left the kept format current, so remove() deletes that row. This empties
            // the file before the next case.
            ASSERT_EQ(POLimits.remove(), 0);
        }
    }
}

// An owner whose row cannot be read is no removed user: the delete stops with the warning
// naming the users' file and the driver's reason, and the format stays.
TEST_F(ReportFormatBrowseTest, ALockedFormatWhoseOwnerCannotBeReadIsKept) {
    // SUE is on file, so a read error that was taken as "not found" would let the delete go ahead.
    addUser("SUE");
    const std::uint32_t id = addFormat(reorder, "Locked", [] {
        POL.Locked = 1;
        POL.UserID = "SUE";
    });
    // SUE's row alone: the current user's rights are still read.
    runSql(folder,
           "ALTER TABLE UserFile RENAME COLUMN LastName TO LastNameKept; ALTER TABLE UserFile ADD COLUMN LastName "
           "GENERATED ALWAYS AS (CASE WHEN UserID = 'SUE' THEN abs(-9223372036854775807 - 1) ELSE LastNameKept END)");
    // Reading SUE's LastName computes abs of the smallest 64-bit integer, which SQLite refuses
    // with "integer overflow". The owner lookup therefore fails instead of finding no row.
    user.in(browse).clickRow("?BROWSE:1", 1).click("?DELETE");
    user.answerMessage("attempting to access a record from the UserFile file", 1);
    user.in(browse).close();
    run();
    EXPECT_TRUE(readFormat(id));
    EXPECT_THAT(user.transcriptText(), HasSubstr("integer overflow"));
    // The confirm question never appears, so the delete stopped before asking.
    EXPECT_THAT(user.transcriptText(), Not(HasSubstr("delete the highlighted record")));
}

// A user who may only look is refused every change of the formats, sees a format without
// changing it, and still prints it.
TEST_F(ReportFormatBrowseTest, AReadOnlyUserLooksAtAndPrintsFormatsButChangesNone) {
    // A user with neither item nor location rights.
    addUser("RO", true);
    // The browse checks the current user's rights, so the test switches to RO.
    GLO.USERID = "RO";
    addItem({.id = "BOLT", .reorderLevel = "5"});
    const std::uint32_t id = addFormat(reorder, "Weekly");
    // Insert, Delete and Duplicate are each refused with the same message. Change still opens the
    // form, which is cancelled here, and Print runs.
    user.in(browse)
        .click("?INSERT")
        .answerMessage("insufficient to make changes to the Report Format File", 1)
        .in(browse)
        .clickRow("?BROWSE:1", 1)
        .click("?DELETE")
        .answerMessage("insufficient to make changes to the Report Format File", 1)
        .in(browse)
        .click("?DUPLICATE")
        .answerMessage("insufficient to make changes to the Report Format File", 1)
        .in(browse)
        .click("?CHANGE")
        .in("UpdateINReorderLimits")
        .click("?CANCEL")
        .in(browse)
        .click("?PRINT")
        .close();
    run();
    ASSERT_TRUE(readFormat(id));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Weekly");
    // No insert or duplicate slipped through.
    EXPECT_EQ(storedFormats().size(), 1u);
    EXPECT_EQ(previewer.calls().size(), 1u) << "the format printed";
}

// Delete asks the class library's question first: Cancel keeps the format, OK removes it.
TEST_F(ReportFormatBrowseTest, DeleteAsksFirstAndCancelKeepsTheFormat) {
    const std::uint32_t id = addFormat(reorder, "Shared");
    user.in(browse).clickRow("?BROWSE:1", 1).click("?DELETE");
    // Button 2 of the confirm question is Cancel.
    user.answerMessage("delete the highlighted record", 2);  // Cancel
    user.in(browse).close();
    run();
    EXPECT_TRUE(readFormat(id)) << "Cancel keeps it";
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().back().request.title, "Confirm Delete");

    // The same format is still row 1 because Cancel kept it.
    user.in(browse).clickRow("?BROWSE:1", 1).click("?DELETE");
    user.answerMessage("delete the highlighted record", 1);  // OK
    user.in(browse).close();
    run();
    EXPECT_FALSE(readFormat(id));
}

TEST_F(ReportFormatBrowseTest, ADuplicateIsAnUnlockedCopyOfTheUsersOwnWithoutTheLists) {
    // Fixes the date, so the copy's ModifyDate can be compared with it.
    user.clock().setDate(dateFromCivil(2026, 12, 15));
    const std::uint32_t id = addFormat(reorder, "Reorder of every item in the warehouse", [] {
        POL.UserID = "BOB";
        POL.Locked = 1;
        POL.SelectedPONumbers = 1;
        POL.POFrom = "A";
    });
    // A limit-list row tied to the format through LimitFile and LimitID.
    LimList.clear();
    LL.LimitFile = "POLimits";
    LL.LimitID = id;
    LL.LimitType = "ItemID";
    LL.StringValue = "BOLT";
    ASSERT_EQ(LimList.add(), 0);
    // BOB is on file, so the lock belongs to a live owner, as in the delete test. The duplicate
    // still goes ahead.
    addUser("BOB");
    user.in(browse).clickRow("?BROWSE:1", 1).click("?DUPLICATE").close();
    run();
    // "Copy of " is 8 characters, so only the first 32 of the 38-character title fit the
    // 40-character title field.
    EXPECT_THAT(storedFormats(), ElementsAre("Reorder of every item in the warehouse | BOB | 1",
                                             "Copy of Reorder of every item in the war | ADM | 0"));
    // The copy takes the next LimitID. The original's limits are copied, and its owner and lock
    // are replaced.
    ASSERT_TRUE(readFormat(id + 1));
    EXPECT_EQ(POL.Report.clipped(), reorder);
    EXPECT_EQ(POL.POFrom.clipped(), "A");
    EXPECT_EQ(POL.ModifyDate.get(), dateFromCivil(2026, 12, 15));
    // Only the original's list row exists, so the copy got no list rows.
    EXPECT_EQ(LimList.records(), 1) << "the lists stay with the format copied";
}

TEST_F(ReportFormatBrowseTest, AFavoriteIsAddedOncePerUserAndKeepsItsTitle) {
    const std::uint32_t id = addFormat(reorder, "Weekly");
    // The first Memorize adds the favourite. The second, on the same row, is told it is already
    // there.
    user.in(browse).clickRow("?BROWSE:1", 1).click("?MEMORIZE");
    user.answerMessage("This report has now been added to your Favorite Report list", 1);
    user.in(browse).click("?MEMORIZE");
    user.answerMessage("This report has already been added to your Favorite Report list.", 1);
    user.in(browse).close();
    run();
    EXPECT_EQ(user.messages().back().request.title, "Report Already Added");
    // A second user memorizing the same format gets a row of their own.
    GLO.USERID = "BOB";
    user.in(browse).clickRow("?BROWSE:1", 1).click("?MEMORIZE");
    user.answerMessage("This report has now been added", 1);
    user.in(browse).close();
    run();
    ASSERT_TRUE(readFormat(id));
    // Renaming the format after the favourites were added shows they keep the title they were
    // given.
    POL.ReportTitle = "Renamed";
    ASSERT_EQ(POLimits.put(), 0);
    const std::string limit = std::to_string(id);
    // Each row holds user, LimitID, the report name passed to the favourite, and title.
    EXPECT_THAT(favorites(), ElementsAre("ADM " + limit + " I/N Reorder Report Weekly",
                                         "BOB " + limit + " I/N Reorder Report Weekly"));
}

// A favourite that cannot be numbered says so, and adds nothing.
TEST_F(ReportFormatBrowseTest, AFavoriteThatCannotBeNumberedIsNotAdded) {
    addFormat(reorder, "Weekly");
    // Aborting every reservation insert for MemLimit makes numbering a favourite fail.
    runSql(folder,
           "CREATE TRIGGER NoFavoriteNumbers BEFORE INSERT ON _Reservations WHEN NEW.TableName = 'MemLimit' "
           "BEGIN SELECT RAISE(ABORT, 'no numbers left'); END");
    user.in(browse).clickRow("?BROWSE:1", 1).click("?MEMORIZE");
    // The message ends with this text. The driver's reason comes before it.
    user.answerMessage(" Autoincrementing MemLimit", 1);
    user.in(browse).close();
    run();
    ASSERT_FALSE(user.messages().empty());
    EXPECT_THAT(user.messages().back().request.text, ::testing::EndsWith(" Autoincrementing MemLimit"));
    EXPECT_THAT(favorites(), ::testing::IsEmpty());
}

TEST_F(ReportFormatBrowseTest, FromAFavoriteItShowsThatFormatAloneWithoutInsertDeleteOrAdd) {
    addFormat(reorder, "Weekly");
    const std::uint32_t monthly = addFormat(reorder, "Monthly");
    // The browse starts as if opened from a favourite of Monthly, so Monthly is the only row.
    GLO.GLOBALREPORTLIMIT = static_cast<std::uint16_t>(monthly);
    user.in(browse).clickRow("?BROWSE:1", 1).click("?DUPLICATE").close();
    run();
    EXPECT_THAT(storedFormats(), Contains("Copy of Monthly | ADM | 0"));
    EXPECT_THAT(user.transcriptText(), Not(HasSubstr("Copy of Weekly")));
}

TEST_F(ReportFormatBrowseTest, PrintWithoutAFormatIsRefused) {
    // With no format on file, Print is refused before anything reaches the previewer.
    user.in(browse).click("?PRINT");
    user.answerMessage("This report cannot be printed without first creating |a 'Report Format' with the desired report "
                       "limits.|Press the Insert button to create a report format.",
                       1);
    user.in(browse).close();
    run();
    EXPECT_EQ(user.messages().back().request.title, "No Report Format Selected");
    EXPECT_TRUE(previewer.calls().empty());
}

// A format form whose file cannot be opened adds no format; every later press that finds no
// format for it says why again, once, naming the file, instead of doing nothing without a word.
TEST_F(ReportFormatBrowseTest, EachPressAfterAFormThatCouldNotOpenNamesItsFile) {
    // Closes the session's connections before the table is altered under them.
    closeSessionConnections();
    // Without the Description column, INMaster cannot be opened by the format form.
    runSql(folder, "ALTER TABLE INMaster DROP COLUMN Description");
    const char* presses[] = {"?INSERT", "?CHANGE", "?PRINT", "?DUPLICATE", "?MEMORIZE"};
    for (const char* press : presses)
        user.in(browse).click(press).answerMessage("File (INMaster) could not be opened", 1);
    user.in(browse).close();
    // Calls the browse directly rather than through run(), because reopenFiles would fail on
    // INMaster. Only POLimits is opened afterwards.
    BrowseINReorderLimits();
    user.expectDone();
    // One message per press, with none repeated or added.
    ASSERT_EQ(user.messages().size(), std::size(presses)) << user.transcriptText();
    for (const ShownMessage& shown : user.messages()) EXPECT_THAT(shown.request.text, HasSubstr("INMaster"));
    ASSERT_EQ(openFiles({&POLimits}), 0);
    EXPECT_TRUE(storedFormats().empty());
    EXPECT_TRUE(previewer.calls().empty());
}

TEST_F(ReportFormatBrowseTest, AFormatNumberedZeroGetsANumberBeforeItPrints) {
    addFormat(reorder, "Numbered");
    const std::uint32_t zero = addFormat(reorder, "Zero");
    // Renumbers the second format to 0 behind the session.
    runSql(folder, "UPDATE POLimits SET LimitID = 0 WHERE LimitID = " + std::to_string(zero));
    addItem({.id = "BOLT", .reorderLevel = "5"});
    // The titles sort Numbered, Zero, so row 2 is the format numbered 0.
    user.in(browse).clickRow("?BROWSE:1", 2).click("?PRINT").close();
    run();
    ASSERT_EQ(previewer.calls().size(), 1u) << "the format printed";
    EXPECT_FALSE(readFormat(0));
    // Numbered holds LimitID 1, so the highest is 1 and Zero is renumbered 1 + 1 = 2 before
    // printing. REPORTFILTER carries the printed LimitID as text.
    EXPECT_EQ(GLO.REPORTFILTER.clipped(), "2") << "one more than the highest LimitID";
    EXPECT_TRUE(readFormat(2));
    EXPECT_EQ(POL.ReportTitle.clipped(), "Zero");
}


// Two sessions of one user adding the same favourite at once add it once: the look for it
// and the insert are one short write transaction.
TEST_F(ReportFormatBrowseTest, TwoSessionsAddingTheSameFavoriteAtOnceAddItOnce) {
    const std::uint32_t id = addFormat(reorder, "Weekly");
    // The shared clock is unset while the threads run and put back after both have joined.
    setClock(nullptr);
    // Both threads wait here, so their addToFavorites calls start together.
    std::latch start(2);
    auto session = [&] {
        // Each thread uses the data folder and answers through its own ScriptedUser.
        folder.useOnThisThread();
        GLO.USERID = "ADM";
        ScriptedUser own(user.clock());
        // Both "now been added" and "already been added" contain this text, so either answer fits.
        own.answerMessage("Favorite Report list", 1);
        ASSERT_EQ(openFiles({&POLimits, &MemLimit}), 0);
        POLimits.clear();
        // addToFavorites takes the format from the current POL record.
        POL.LimitID = id;
        start.arrive_and_wait();
        addToFavorites("I/N Reorder Report");
        own.expectDone();
        // Closes the thread's connections before it ends.
        closeSessionConnections();
    };
    std::thread first(session), second(session);
    first.join();
    second.join();
    setClock(&user.clock());
    // Two adds leave one row.
    EXPECT_EQ(favorites().size(), 1u);
}


// A report that prints at once on a right click of Print offers no popup.
TEST_F(ReportFormatBrowseTest, ARightClickOnPrintPrintsAtOnceWhereTheReportSaysSo) {
    addItem({.id = "BOLT", .reorderLevel = "5"});
    addFormat("IN Value", "Year end");
    // The valuation report's browse. The script right-clicks Print and scripts no popup.
    user.in("BrowseINValuationLimits").clickRow("?BROWSE:1", 1).rightClick("?PRINT").close();
    // Runs the shared browse for the valuation member with the reorder form and print procedures.
    runReportFormatBrowse(reportMember("IN Value"), UpdateINReorderLimits, PrintINReorder);
    user.expectDone();
    EXPECT_EQ(previewer.calls().size(), 1u);
}


TEST_F(ReportFormatBrowseTest, ANumberThatCannotBeWrittenSaysSoAndPrintsNothing) {
    const std::uint32_t zero = addFormat(reorder, "Zero");
    // Zero is the only format, so row 1 is it and it must be renumbered before it prints.
    runSql(folder, "UPDATE POLimits SET LimitID = 0 WHERE LimitID = " + std::to_string(zero));
    // Refuses every update of POLimits, so writing the new number fails.
    runSql(folder, "CREATE TRIGGER refuse BEFORE UPDATE ON POLimits BEGIN SELECT RAISE(ABORT, 'refused'); END");
    user.in(browse).clickRow("?BROWSE:1", 1).click("?PRINT");
    user.answerMessage("Saving POLimits", 1);
    user.in(browse).close();
    run();
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_TRUE(readFormat(0)) << "the format keeps its number";
}

}  // namespace
}  // namespace krv::test
