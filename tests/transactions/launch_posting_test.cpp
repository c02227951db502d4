/*
 * Tests LaunchPosting and PostTaggedPickTickets with backup, post and refresh callbacks that
 * record each step. Each user's posting mark is the PostingProcess of their NetUser row in the
 * current company. A PostingPresence is held by a live posting session. Between them they decide
 * whether a launch is refused, cleared or run. The tests also check the NetNotify.ini alert file
 * written in the test folder and the tags handed through GLO.TAGQUE.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/runtime/core/paths.h"
#include "tests/support/raw_sql.h"
#include "records/ticket_lines.h"
#include "transactions/batches/launch_posting.h"
#include "transactions/batches/posting_presence.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LaunchPostingTest : public TransactionsTest {
protected:
    // The control path points at the test folder, so NetNotify.ini is written where alertFile
    // reads it. ADM gets a DEMO row with no mark. BOB has no NetUser row until a test adds one.
    LaunchPostingTest() {
        GLO.CONTROLPATH = modulePath(folder.path());
        GLO.TAGQUE.free();
        addUser("ADM", "Ada", "Admin", 0);
        addUser("BOB", "Robert", "Brown", 0);
        addNetUser("ADM", "DEMO", "");
    }
    ~LaunchPostingTest() override { GLO.TAGQUE.free(); }

    // A nonzero backup makes the launch call the backup callback before posting.
    static void addUser(const char* id, const char* first, const char* last, int backup) {
        keepUser(id, [&] {
            USR.FirstName = first;
            USR.LastName = last;
            USR.BackupBeforePosting = static_cast<unsigned>(backup);
            USR.ItemRights = 1;
        });
    }

    static void addNetUser(const char* id, const char* company, const char* posting) {
        NetUser.clear();
        NET.UserID = id;
        NET.CompanyID = company;
        NET.CurrentCompany = company;
        NET.PostingProcess = posting;
        ASSERT_EQ(NetUser.add(), 0);
    }

    // Returns "no row" when the user has no NetUser row in the current company, so a missing row
    // can be told from an empty mark.
    static std::string postingOf(const char* id) {
        NetUser.clear();
        NET.UserID = id;
        NET.CompanyID = GLO.COMPANYID;
        if (NetUser.get(NetUserRecord::KeyUserCompany) != 0) return "no row";
        return NET.PostingProcess.clipped();
    }

    // Gives an empty string when no alert file was written.
    std::string alertFile() const {
        std::ifstream in(std::filesystem::path(folder.path()) / "NetNotify.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Launches an adjustment posting whose posting reports `result`; what happened, in order.
    std::vector<std::string> launch(std::uint8_t result = PostingKind::posted) {
        std::vector<std::string> steps;
        // The post step records GLO.POSTTYPE and ADM's mark as the posting sees them, so each test
        // shows the mark was written before posting.
        PostingCalls calls{.backup = [&] { steps.push_back("backup"); },
                           .post = [&] {
                               steps.push_back("post " + std::to_string(GLO.POSTTYPE) + " marked " + postingOf("ADM"));
                               // The value left in POSTTYPE is the posting's report. The default,
                               // posted, lets the refresh run. Any other value skips it, as the
                               // second launch at 250 shows.
                               GLO.POSTTYPE = result;
                           }};
        // The posting's name is what is written as the mark and shown to other users.
        LaunchPosting(
            "Inventory Adjustments", PostingKind::adjustments, {}, [&] { steps.push_back("refresh"); }, calls);
        return steps;
    }
};

// BOB's live presence refuses the launch before anything is written. The refusal names him by
// first name and last initial, with the process in his mark.
TEST_F(LaunchPostingTest, AnotherUserOfTheCompanyPostingRefusesTheLaunch) {
    addNetUser("BOB", "DEMO", "Inventory Pick Tickets");
    PostingPresence bob;   // BOB's session is still posting
    ASSERT_TRUE(bob.take("BOB", "DEMO"));
    // Answers the refusal message that contains "is posting".
    user.answerMessage("is posting", 1);
    EXPECT_TRUE(launch().empty());
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.text,
              "Right now Robert B. is posting Inventory Pick Tickets.  You may post when their posting process is "
              "complete.");
    EXPECT_EQ(user.messages()[0].request.title, "Another Posting In Process");
    EXPECT_EQ(postingOf("ADM"), "");
    EXPECT_EQ(alertFile(), "");
}

// NetUser is every module's: another module's mark has no lock of this module behind it,
// and it refuses the launch and stays as it is.
TEST_F(LaunchPostingTest, AnotherModulesMarkRefusesTheLaunchAndStays) {
    // This test sets no presence for BOB. His mark still refuses the launch, and it is left as it
    // was.
    addNetUser("BOB", "DEMO", "Accounts Payable");
    user.answerMessage("is posting", 1);
    EXPECT_TRUE(launch().empty());
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.text,
              "Right now Robert B. is posting Accounts Payable.  You may post when their posting process is complete.");
    EXPECT_EQ(postingOf("BOB"), "Accounts Payable");
    EXPECT_EQ(postingOf("ADM"), "");
}

// ADM's own leftover mark and BOB's mark in WEST let the launch go ahead.
TEST_F(LaunchPostingTest, OwnStaleMarkAndOtherCompaniesDoNotBlockAndTheMarkIsCleared) {
    addNetUser("BOB", "WEST", "Inventory Pick Tickets");
    NET.UserID = "ADM";
    NET.CompanyID = "DEMO";
    ASSERT_EQ(NetUser.get(NetUserRecord::KeyUserCompany), 0);
    NET.PostingProcess = "Inventory Adjustments";  // left by a posting that died
    ASSERT_EQ(NetUser.put(), 0);

    // Without BackupBeforePosting there is no backup step. The mark is written before posting and
    // cleared after it, and the refresh follows the posted report.
    EXPECT_THAT(launch(), ElementsAre("post 13 marked Inventory Adjustments", "refresh"));
    EXPECT_EQ(postingOf("ADM"), "");
    EXPECT_THAT(alertFile(), HasSubstr("[DEMO]"));
    EXPECT_THAT(alertFile(), HasSubstr("Posting Alert=0"));
    // A posting that does not report 99 leaves the list alone; the mark is cleared all the same.
    EXPECT_THAT(launch(PostingKind::adjustments), ElementsAre("post 13 marked Inventory Adjustments"));
    EXPECT_EQ(postingOf("ADM"), "");
    EXPECT_TRUE(user.messages().empty()) << "posting that went through says nothing";
}

// Posting without the mark would let another user post the same tickets at once: a mark
// that cannot be written is said, and nothing is posted.
TEST_F(LaunchPostingTest, AMarkThatCannotBeWrittenIsToldAndNothingIsPosted) {
    // The trigger aborts every update to NetUser, so writing the mark fails.
    runSql(folder, "CREATE TRIGGER kept BEFORE UPDATE ON NetUser BEGIN SELECT RAISE(ABORT, 'kept'); END");
    user.answerMessage("Saving NetUser", 1);
    EXPECT_TRUE(launch().empty());
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_THAT(user.messages()[0].request.text, HasSubstr(" Saving NetUser"));
    EXPECT_EQ(alertFile(), "");
}

// A posting process killed in the middle leaves its mark; the next launch from another
// session finds no session behind it, clears it and posts.
TEST_F(LaunchPostingTest, AKilledPostingsMarkIsClearedByTheNextLaunch) {
    addNetUser("BOB", "DEMO", "Inventory Pick Tickets");
    // The child writes one byte to the pipe once it holds its presence. The parent reads it, so
    // the launches never run before BOB is posting.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t posting = ::fork();
    ASSERT_GE(posting, 0);
    if (posting == 0) {   // BOB's posting process: holds its presence until it is killed
        PostingPresence bob;
        const char taken = bob.take("BOB", "DEMO") ? 'y' : 'n';
        (void)::write(ready[1], &taken, 1);
        // Only SIGKILL ends the child, so the presence ends without any cleanup of its own.
        for (;;) ::pause();
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    user.answerMessage("is posting", 1);
    // While the child lives, the launch is refused and BOB's mark stays.
    EXPECT_TRUE(launch().empty());   // BOB's posting is running
    EXPECT_EQ(postingOf("BOB"), "Inventory Pick Tickets");

    ::kill(posting, SIGKILL);
    // Waiting for the child to be reaped makes sure its presence is gone before the next launch.
    ASSERT_EQ(::waitpid(posting, nullptr, 0), posting);
    ::close(ready[0]);
    ::close(ready[1]);
    // With no session behind BOB's mark, the launch clears it and posts.
    EXPECT_THAT(launch(), ElementsAre("post 13 marked Inventory Adjustments", "refresh"));
    EXPECT_EQ(postingOf("BOB"), "");
    EXPECT_EQ(postingOf("ADM"), "");
    EXPECT_EQ(user.messages().size(), 1u) << "the refusal alone: a posting that went through says nothing";
}

// The backup runs first and only when the user's BackupBeforePosting is set.
TEST_F(LaunchPostingTest, BacksUpOnlyWhenTheUserAsksAndMarksAUserWithoutARow) {
    USR.UserID = "ADM";
    ASSERT_EQ(UserFile.get(UserFileRecord::KeyUserID), 0);
    USR.BackupBeforePosting = 1;
    ASSERT_EQ(UserFile.put(), 0);
    user.answerMessage("is complete", 1);
    EXPECT_THAT(launch(), ElementsAre("backup", "post 13 marked Inventory Adjustments", "refresh"));

    // The launch writes the mark into a new row for BOB. After posting, the row stays with its
    // mark cleared, so postingOf gives "" and not "no row".
    GLO.USERID = "BOB";  // has no NetUser row in DEMO yet
    std::vector<std::string> steps;
    LaunchPosting("Inventory Pick Tickets", PostingKind::pickTickets, {}, {},
                  {.backup = [&] { steps.push_back("backup"); },
                   .post = [&] { steps.push_back("post marked " + postingOf("BOB")); }});
    EXPECT_THAT(steps, ElementsAre("post marked Inventory Pick Tickets"));
    EXPECT_EQ(postingOf("BOB"), "");
}

// Each session posts for up to 5 seconds (500 waits of 10 ms) until the other launch has finished.
// Both launches therefore overlap, and exactly one of them posts.
TEST_F(LaunchPostingTest, TwoLaunchesAtOnceOneIsRefused) {
    addNetUser("BOB", "DEMO", "");
    std::atomic<int> posted = 0, finished = 0;
    runTwoSessions([&](int session, ScriptedUser& own) {
        GLO.USERID = session == 1 ? "ADM" : "BOB";
        GLO.COMPANYID = "DEMO";
        GLO.CONTROLPATH = modulePath(folder.path());
        own.answerMessage("is posting", 1);
        PostingCalls calls{.backup = [] {},
                           .post = [&] {
                               ++posted;
                               // Stays in posting until the other launch has been decided.
                               for (int i = 0; i < 500 && finished == 0; ++i)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(10));
                           }};
        LaunchPosting("Inventory Adjustments", PostingKind::adjustments, {}, {}, calls);
        ++finished;
    });
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(postingOf("ADM"), "");
    EXPECT_EQ(postingOf("BOB"), "");
}

// With no tags, the launch is refused with "No Tagged Batches", and nothing is posted or written
// to the alert file.
TEST_F(LaunchPostingTest, PickTicketPostingNeedsATaggedBatch) {
    user.answerMessage("You have not tagged any batches", 1);
    bool posted = false;
    PostTaggedPickTickets({}, {}, {.backup = [] {}, .post = [&] { posted = true; }});
    EXPECT_FALSE(posted);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "No Tagged Batches");
    EXPECT_EQ(alertFile(), "");

    // With one tag it posts, and POSTTYPE is set to the pick-ticket kind.
    PostTaggedPickTickets({4}, {},
                          {.backup = [] {}, .post = [&] { posted = GLO.POSTTYPE == PostingKind::pickTickets; }});
    EXPECT_TRUE(posted);
}

// The posting is handed the calling window's tags in TAGQUE, whatever TAGQUE held before, and
// TAGQUE holds them only while it runs.
TEST_F(LaunchPostingTest, ThePostingIsHandedTheCallersTagsOnly) {
    struct Case {
        const char* caller;
        std::vector<std::uint16_t> tagged;
        std::vector<std::int32_t> handed;
    };
    const Case cases[] = {
        {"a batch window with two tags", {2, 5}, {2, 5}},
        {"the window of adjustments outside batches", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        // Tag 9 stands in for a row left by an earlier caller. The posting must not see it.
        GLO.TAGQUE.add(TagQueueRow{9});  // left by some other caller
        std::vector<std::int32_t> handed;
        LaunchPosting("Inventory Adjustments", PostingKind::adjustments, c.tagged, {},
                      {.backup = [] {},
                       .post =
                           [&] {
                               // The queue is read under its lock while the posting runs.
                               GLO.TAGQUE.locked([&](auto& queue) {
                                   for (const TagQueueRow& row : queue.rows()) handed.push_back(row.ID);
                               });
                           }});
        EXPECT_EQ(handed, c.handed);
        // The queue is emptied once the posting returns.
        EXPECT_EQ(GLO.TAGQUE.records(), 0u);
    }
}

}  // namespace
}  // namespace krv::test
