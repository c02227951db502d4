/*
 * Tests three suite procedures that are driven through the GLO globals and a scripted user.
 * REPORTEXPORT writes the RXQUEUE rows to a text file and offers that file through the desktop's
 * fileProduced hook. GETCASE stores and reads a letter-case choice for each field. PREPOSTBACKUP
 * copies the database into a backup folder. Each test sets the globals, calls the procedure, then
 * checks the written file, the name offered, the messages the scripted user answered and what is
 * left in the globals. Every hook a test sets on the desktop or the session files is set back to
 * null before the test ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <thread>

#include "platform/runtime/core/session_files.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/desktop.h"
#include "records/in_loc.h"
#include "suite/backup.h"
#include "suite/krvmisc.h"
#include "suite/report_export.h"
#include "suite_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using ReportExportTest = SuiteTest;

TEST_F(ReportExportTest, WritesTheRowsTabSeparatedWithoutTrailingBlanks) {
    // The second row ends in three blanks, which the export drops. The empty row is still written
    // as an empty line, and every row ends in CR LF.
    for (const char* text : {"Item\tDescription\tOn Hand", "PIPE-1\tCopper pipe \xbd\"\t12.5   ", "",
                             "Report Parameters:"}) {
        GLO.RXQUEUE.add(RxQueueRow{std::string(text)});
    }
    std::vector<std::string> offered;
    // The hook records each path handed to the desktop. It is cleared right after the call so that
    // no later call writes into this vector after it is gone.
    ui::Desktop::current().fileProduced = [&](const std::string& path, const std::string&) { offered.push_back(path); };
    REPORTEXPORT();
    ui::Desktop::current().fileProduced = nullptr;

    suite::ReportExport written = suite::lastReportExport();
    EXPECT_EQ(written.file, inFolder("Report Export.txt"));
    EXPECT_THAT(offered, ElementsAre(written.file)) << "the user is offered it";
    EXPECT_EQ(contents(written.file),
              "Item\tDescription\tOn Hand\r\nPIPE-1\tCopper pipe \xbd\"\t12.5\r\n\r\nReport Parameters:\r\n");
    EXPECT_EQ(GLO.RXQUEUE.records(), 4u);  // the caller's rows stay
}

// The export downloads under the report's name, as its PDF is named; without one, under the
// file's own name.
TEST_F(ReportExportTest, ItDownloadsUnderTheReportsName) {
    GLO.RXQUEUE.add(RxQueueRow{std::string("row")});
    struct Case {
        const char* pdf;
        const char* offered;
    };
    // A .pdf name and a .PDF name both give the report's name with .txt, so the extension is
    // matched in either case. An empty PDFFILENAME falls back to the file's own name.
    for (const Case& c : {Case{"C:\\Data\\Stock Status Report.pdf", "Stock Status Report.txt"},
                          Case{"C:\\Data\\Inventory Valuation Report.PDF", "Inventory Valuation Report.txt"},
                          Case{"", "Report Export.txt"}}) {
        GLO.PDFFILENAME = c.pdf;
        std::string offered;
        ui::Desktop::current().fileProduced = [&](const std::string&, const std::string& name) { offered = name; };
        REPORTEXPORT();
        ui::Desktop::current().fileProduced = nullptr;
        EXPECT_EQ(offered, c.offered) << c.pdf;
        // Only the offered name follows the report; the file on disk is named the same on every
        // pass.
        EXPECT_EQ(suite::lastReportExport().file, inFolder("Report Export.txt")) << "the file keeps its name";
    }
    // PDFFILENAME is a shared global, so it is emptied before other tests run.
    GLO.PDFFILENAME = "";
}

TEST_F(ReportExportTest, ARowLongerThanAPrintedLineIsWrittenWhole) {
    // The two separators are literal tab characters inside the string. The 2500 characters must
    // come back unsplit, with only CR LF added.
    const std::string wide = "ITEM-7	" + std::string(2500, 'x') + "	end";
    GLO.RXQUEUE.add(RxQueueRow{wide});
    REPORTEXPORT();
    EXPECT_EQ(contents(suite::lastReportExport().file), wide + "\r\n");
}

TEST_F(ReportExportTest, AFolderThatCannotBeWrittenIsReportedAndTheLastExportStays) {
    GLO.RXQUEUE.add(RxQueueRow{std::string("first")});
    REPORTEXPORT();
    // Pointing DATAPATH at a folder that does not exist makes the second export's write fail.
    GLO.DATAPATH = modulePath(inFolder("missing"));
    GLO.RXQUEUE.add(RxQueueRow{std::string("second")});
    // Button 1 answers the failure message, and exactly one message must appear.
    user.answerMessage("could not be exported", 1);

    REPORTEXPORT();

    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Export Failed");
    // The failed write leaves lastReportExport holding the first export's single row.
    EXPECT_THAT(suite::lastReportExport().rows, ElementsAre("first"));
    // Neither export frees RXQUEUE, so both queued rows remain.
    EXPECT_EQ(GLO.RXQUEUE.records(), 2u);
}

// An export bound for the session's folder grows only as far as the session's files have
// room: one that would pass it stops, is told once and goes from the disk, having never
// passed it there; a smaller one is written and offered.
TEST_F(ReportExportTest, AnExportPastTheSessionsRoomStopsAndGoes) {
    const std::string own = inFolder("session");
    std::filesystem::create_directory(own);
    setSessionFilesFolder(own);
    constexpr std::int64_t most = 8192;
    const std::string file = (std::filesystem::path(own) / "Report Export.txt").string();
    // The room check receives the target path and the bytes about to be added. It refuses when the
    // bytes already on disk plus the new bytes would pass 8192, and on every call it asserts that
    // the file never grew past that limit.
    setSessionFilesRoom([&](const std::string& path, std::int64_t bytes, std::string& error) {
        // file_size given an error_code does not throw for a missing file; it returns
        // uintmax_t(-1), which the cast turns into -1.
        std::error_code none;  // not made yet
        const auto onDisk = static_cast<std::int64_t>(std::filesystem::file_size(file, none));
        EXPECT_LE(onDisk, most);
        if (onDisk + bytes <= most) return true;
        error = std::filesystem::path(path).filename().string() + " would pass the room of this session's files.";
        return false;
    });
    std::vector<std::string> offered;
    ui::Desktop::current().fileProduced = [&](const std::string& path, const std::string&) { offered.push_back(path); };
    // Each row is about 70 bytes with its tab and CR LF. At 400 rows that passes 8192, so the
    // export must fail and the file must be gone; at 40 rows it fits, and the file is written and
    // offered.
    for (const int rows : {400, 40}) {
        SCOPED_TRACE(rows);
        // Rows left from the previous pass are freed, so each pass exports only its own rows.
        GLO.RXQUEUE.free();
        for (int n = 0; n < rows; ++n)
            GLO.RXQUEUE.add(RxQueueRow{"ITEM-" + std::to_string(n) + "\t" + std::string(60, 'x')});
        if (rows == 400) user.answerMessage("Report Export.txt would pass the room of this session's files.", 1);
        REPORTEXPORT();
        user.expectDone();
        EXPECT_EQ(std::filesystem::exists(file), rows == 40);
    }
    // Only the 40-row export reaches the desktop.
    EXPECT_THAT(offered, ElementsAre(file));
    ui::Desktop::current().fileProduced = nullptr;
    // Both session-file settings are cleared so that later tests do not inherit them.
    setSessionFilesRoom(nullptr);
    setSessionFilesFolder("");
}

using LetterCaseTest = SuiteTest;

TEST_F(LetterCaseTest, StoresAndReadsEachFieldsChoice) {
    struct Step {
        const char* key;
        const char* result;
    };
    // Each key is a three-letter choice followed by a field name. "000" only reads the choice
    // already stored, while CAP or UPR stores itself and is returned. The steps share one store,
    // so their order matters.
    const Step steps[] = {
        {"000INT:Description", ""},     // nothing stored yet
        {"CAPINT:Description", "CAP"},
        {"000INT:Description", "CAP"},
        {"000int:description", "CAP"},  // field names match whatever their case
        {"UPRINT:Description", "UPR"},  // a new choice replaces the old one
        {"000INT:Description", "UPR"},
        {"000INM:ItemID", ""},          // other fields are apart
        {"XYZINM:ItemID", ""},          // not a choice: nothing stored
        {"000INM:ItemID", ""},
        {"DEF", ""},                    // no field named
    };
    for (const Step& step : steps) EXPECT_EQ(GETCASE(step.key), step.result) << step.key;
}

// The choice is stored on the test thread and then read on a second thread.
TEST_F(LetterCaseTest, AChoiceIsSeenByOtherSessions) {
    GETCASE("CAPINM:Description");
    std::string seen;
    std::thread other([&] {
        // The thread takes the test's folder for its own connections, so the value it sees comes
        // from storage rather than from this thread's memory.
        folder.useOnThisThread();
        seen = GETCASE("000INM:Description");
        // The thread closes its own connections before it ends.
        closeSessionConnections();
    });
    other.join();
    EXPECT_EQ(seen, "CAP");
}

using BackupTest = SuiteTest;

TEST_F(BackupTest, CopiesTheWholeDatabaseIntoTheBackupFolder) {
    // A location row is saved first, so the check can show that the copy holds data and is not
    // just an empty file.
    ASSERT_EQ(INLoc.open(), 0);
    INLoc.clear();
    INL.LocationID = "MAIN";
    ASSERT_EQ(INLoc.add(), 0);

    PREPOSTBACKUP();

    std::filesystem::path backups = std::filesystem::path(folder.path()) / suite::backupFolderName;
    ASSERT_TRUE(std::filesystem::exists(backups / "company 2026-12-14 090000.db"));
    sqlite3* copy = nullptr;
    // The copy is opened directly with SQLite, apart from the suite's file managers, and queried
    // for the saved row.
    ASSERT_EQ(sqlite3_open((backups / "company 2026-12-14 090000.db").c_str(), &copy), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT LocationID FROM INLoc", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(count, 0)), "MAIN");
    sqlite3_finalize(count);
    sqlite3_close(copy);
    EXPECT_TRUE(user.messages().empty());
    // INLoc is closed so the test leaves no file open.
    EXPECT_EQ(INLoc.close(), 0);
}

TEST_F(BackupTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file is put where DATAPATH points, so no backup folder can be created under it.
    writeFile(inFolder("file"), "x");
    GLO.DATAPATH = modulePath(inFolder("file"));
    user.answerMessage("could not be backed up", 1);
    PREPOSTBACKUP();
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Backup Failed");
}

}  // namespace
}  // namespace krv::test
