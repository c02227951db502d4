/*
 * Exercises the item-list report chooser through a scripted user: actions are queued on the
 * ChooseItemListReport window, then ChooseItemListReport() runs and uses them up, and the
 * previewer records what was printed. Report files live in the fixture's Reports folder, reached
 * through reportPath and readReport, while uploads and downloads use files in a temporary folder
 * outside it. The tests cover running a picked report, checks on uploaded files, a read-only
 * user's refusals, and links planted in the folder. A forked child process tests whether the
 * company database's write lock can still be taken.
 */
#include "reports/itemlist/choose_item_list_report.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/reports/itemlist/item_list_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ChooseItemListReportTest : public ItemListTest {
protected:
    // Paths outside the folder are built in the module's path form with a backslash; writeOutside
    // turns them into native paths and writes the text byte for byte.
    std::string outside(const std::string& name) const { return modulePath(temp.string()) + "\\" + name; }
    void writeOutside(const std::string& name, const std::string& text) const {
        std::ofstream(nativePath(outside(name)), std::ios::binary) << text;
    }
};

TEST_F(ChooseItemListReportTest, APersonPrintsTheFileTheyPickFromTheFolder) {
    user.in("ChooseItemListReport").clickRow("?REPORTS", 2).click("?RUN").click("?CLOSE");
    ChooseItemListReport();
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 1u);
    // Row 2 in the list is the category report; its first page starts with that title line.
    EXPECT_EQ(previewedPages()[0][0], "Items by Category Korvale Test Co");
}

TEST_F(ChooseItemListReportTest, AnUploadedReportFileJoinsTheFolderOnlyWhenItReadsAsOne) {
    // This file lacks a band height and is refused with a message naming the file and the missing
    // field; the .txt file is refused for its extension.
    writeOutside("broken.krvrpt", R"({"format": "KRVIN report", "version": 1, "bands": [{"kind": "detail"}]})");
    writeOutside("mine.txt", "{}");
    writeOutside("mine.krvrpt", shipped(host::plainItemListFile, {{R"("name": "Item List")", R"("name": "Mine")"}}));
    user.in("ChooseItemListReport")
        .click("?UPLOAD")
        .answerFile(outside("broken.krvrpt"))
        .answerMessage("broken.krvrpt|bands[0]: \"height\" is missing", 1)
        .click("?UPLOAD")
        .answerFile(outside("mine.txt"))
        .answerMessage("a report file's name ends in .krvrpt", 1)
        .click("?UPLOAD")
        .answerFile(outside("mine.krvrpt"))
        .click("?UPLOAD")
        .answerFile(outside("mine.krvrpt"))
        .answerMessage("A report file named mine.krvrpt is there already.", 2)
        .click("?DOWNLOAD")
        .answerFile(outside("copy.krvrpt"))
        .click("?CLOSE");
    ChooseItemListReport();
    user.expectDone();
    // A refused upload never reaches the Reports folder.
    EXPECT_FALSE(std::filesystem::exists(reportPath("broken.krvrpt")));
    EXPECT_THAT(readReport("mine.krvrpt"), HasSubstr(R"("name": "Mine")"));
    std::ifstream copy(nativePath(outside("copy.krvrpt")));
    std::ostringstream copied;
    copied << copy.rdbuf();
    // DOWNLOAD without a new pick copies the file last uploaded.
    EXPECT_EQ(copied.str(), readReport("mine.krvrpt")) << "the upload stays highlighted and downloads";
}

// A user who may only look prints the report files but uploads none.
TEST_F(ChooseItemListReportTest, AReadOnlyUserPrintsReportFilesButChangesNone) {
    // A user row holding only its id, made current, gets no rights to change report files.
    EXPECT_EQ(openFiles({&UserFile}), 0);
    UserFile.clear();
    USR.UserID = "RO";
    ASSERT_EQ(UserFile.add(), 0);
    GLO.USERID = "RO";
    writeOutside("mine.krvrpt", shipped(host::plainItemListFile));
    user.in("ChooseItemListReport")
        .click("?UPLOAD")
        .answerMessage("insufficient to make changes to the Report Files", 1)
        .in("ChooseItemListReport")
        .clickRow("?REPORTS", 1)
        .click("?RUN")
        .click("?CLOSE");
    ChooseItemListReport();
    user.expectDone();
    EXPECT_EQ(previewer.calls().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(reportPath("mine.krvrpt")));

    // Opened to design, the chooser refuses him Design and New alike.
    FRB::REPORTEDITACTION = 1;
    user.in("ChooseItemListReport")
        .clickRow("?REPORTS", 1)
        .click("?RUN")
        .answerMessage("insufficient to make changes to the Report Files", 1)
        .in("ChooseItemListReport")
        .click("?NEW")
        .answerMessage("insufficient to make changes to the Report Files", 1)
        .in("ChooseItemListReport")
        .click("?CLOSE");
    ChooseItemListReport();
    user.expectDone();
    EXPECT_EQ(previewer.calls().size(), 1u) << "nothing was designed or run";
}

// Whether another process can take the company database's write lock right now.
bool anotherProcessCanWrite(const std::string& database) {
    // The child opens the database read-write and tries BEGIN IMMEDIATE, which needs the write
    // lock; its exit status reports the outcome, and exiting releases anything it took.
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        ::_exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that did not exit normally counts as not able to write.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Links planted in the Reports folder (to the company's database, by name and by a second
// name, and to a system file) are neither listed, printed nor downloaded, and looking at the
// folder leaves the locks this process holds on the database in place.
TEST_F(ChooseItemListReportTest, LinksInTheReportsFolderAreNeverListedReadOrDownloaded) {
    const std::string database = (std::filesystem::path(folder.path()) / "company.db").string();
    // The "a-" names would put the links first if the list is in name order.
    std::filesystem::create_symlink("../company.db", reportPath("a-dblink.krvrpt"));
    std::filesystem::create_symlink("/etc/passwd", reportPath("a-passwd.krvrpt"));
    // A hard link is a second name for the database file itself, not a symbolic link.
    std::filesystem::create_hard_link(database, reportPath("a-dbhard.krvrpt"));
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &writer), SQLITE_OK);
    // This process takes the write lock and keeps it open for the whole test; the child confirms
    // no other process can take it.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_FALSE(anotherProcessCanWrite(database));

    user.in("ChooseItemListReport")
        .clickRow("?REPORTS", 1)
        .click("?RUN")
        .click("?DOWNLOAD")
        .answerFile(outside("first.krvrpt"))
        .click("?CLOSE");
    ChooseItemListReport();
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 1u) << "the first file listed is a shipped report, not a link";
    std::ifstream copy(nativePath(outside("first.krvrpt")));
    std::ostringstream copied;
    copied << copy.rdbuf();
    // The copy must start with '{', as a report file does, and not be a database or system file.
    EXPECT_EQ(copied.str().rfind('{', 0), 0u) << "a report file was downloaded";

    user.answerMessage("not a plain file", 1);
    // POSIX record locks belong to the process and the file, and closing any descriptor on that
    // file drops them all, so merely opening and closing the hard link would release the lock this
    // process holds.
    print("a-dbhard.krvrpt");
    user.expectDone();
    EXPECT_FALSE(anotherProcessCanWrite(database)) << "the write lock was dropped";
    // The write transaction is ended and the connection closed only after the lock has been
    // checked.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

}  // namespace
}  // namespace krv::test
