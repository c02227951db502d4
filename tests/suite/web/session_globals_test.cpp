// Two signed-in users work at once, each on their own session thread: the tags and export
// rows one keeps are never the other's, and each export is written in, and offered from, the
// user's own folder. Threads of a desktop program still share them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/web/web_session.h"
#include "records/globals.h"
#include "suite/krvmisc.h"
#include "suite/report_export.h"

namespace krv::web::test {
namespace {

using ::testing::ElementsAre;

// What one session's procedure saw after both sessions had tagged.
struct Seen {
    // Each session fills this after both have tagged: the tag IDs it can see, read through
    // GLO.TAGQUE.locked.
    std::vector<int> tags;
    std::vector<std::string> exportRows;
    // The value suite::lastReportExport() gives right after REPORTEXPORT(). Its file must lie in
    // ownFolder.
    suite::ReportExport exported;
    std::string ownFolder;   // native
};

// Binary mode keeps the "\r\n" line endings exactly as the export wrote them, so the comparisons
// below are byte for byte.
std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SessionGlobalsTest : public ::testing::Test {
protected:
    // Tags its user's batch and adds an export row, waits until the other session has done the
    // same, then exports and notes what it sees.
    void tagAndExport() {
        WebSession& session = *WebSession::current();
        const std::string user = session.user().userId;
        // ADM tags 1 and any other user tags 2, so a session that saw the other's row would see
        // both IDs.
        GLO.TAGQUE.add(TagQueueRow{user == "ADM" ? 1 : 2});
        GLO.RXQUEUE.add(RxQueueRow{"rows of " + user});
        // Neither session exports until both have added their rows. If the globals were shared,
        // each would then see [1, 2] and both export rows.
        bothTagged_.arrive_and_wait();
        REPORTEXPORT();
        // nativePath puts the private folder in the same form as exported.file, so the two can be
        // compared as strings.
        Seen seen{{}, {}, suite::lastReportExport(), nativePath(session.privateFolder())};
        GLO.TAGQUE.locked([&](auto& queue) {
            for (const TagQueueRow& row : queue.rows()) seen.tags.push_back(row.ID);
        });
        GLO.RXQUEUE.locked([&](auto& queue) {
            for (const RxQueueRow& row : queue.rows()) seen.exportRows.push_back(clip(row.Text));
        });
        // Both session threads write seen_, so the map is guarded.
        std::lock_guard lock(mutex_);
        seen_[user] = seen;
    }

    // Passes the last change seen back to waitForChange, so each wait is for a newer change. It
    // gives up after 600 waits.
    static void waitUntilIdle(WebSession& session) {
        std::uint64_t seen = 0;
        for (int i = 0; i < 600 && session.busy(); ++i) seen = session.waitForChange(seen, 100);
        ASSERT_FALSE(session.busy()) << session.user().userId << " never finished";
    }

    TempFolder folder_{"krv-session-globals"};
    std::vector<MenuEntry> menu_{{"Test", "TagAndExport", "Tag and export", [this] { tagAndExport(); }}};
    // The count is 2, one arrival per session. A third run would block until another arrived.
    std::latch bothTagged_{2};
    std::mutex mutex_;
    std::map<std::string, Seen> seen_;
};

TEST_F(SessionGlobalsTest, TwoSessionsKeepTheirOwnTagsExportRowsAndExportFiles) {
    {
        // The inner block ends the sessions before the check that their folders under Sessions are
        // gone.
        WebSession adm({"ADM", "DEMO", folder_.path().string()}, menu_, {});
        WebSession bob({"BOB", "DEMO", folder_.path().string()}, menu_, {});
        // run only starts the procedure on the session thread, so the results are read after
        // waitUntilIdle.
        ASSERT_TRUE(adm.run("TagAndExport"));
        ASSERT_TRUE(bob.run("TagAndExport"));
        waitUntilIdle(adm);
        waitUntilIdle(bob);

        ASSERT_EQ(seen_.size(), 2u);
        const Seen& a = seen_["ADM"];
        const Seen& b = seen_["BOB"];
        EXPECT_THAT(a.tags, ElementsAre(1));
        EXPECT_THAT(b.tags, ElementsAre(2));
        EXPECT_THAT(a.exportRows, ElementsAre("rows of ADM"));
        EXPECT_THAT(b.exportRows, ElementsAre("rows of BOB"));
        EXPECT_EQ(a.exported.file, a.ownFolder + "/Report Export.txt");
        EXPECT_EQ(b.exported.file, b.ownFolder + "/Report Export.txt");
        EXPECT_NE(a.ownFolder, b.ownFolder);
        EXPECT_EQ(contents(a.exported.file), "rows of ADM\r\n");
        EXPECT_EQ(contents(b.exported.file), "rows of BOB\r\n");
        ASSERT_EQ(adm.downloads().list().size(), 1u) << "each user is offered their own export";
        ASSERT_EQ(bob.downloads().list().size(), 1u);
        EXPECT_EQ(adm.downloads().list()[0].source, a.exported.file);
        EXPECT_EQ(bob.downloads().list()[0].source, b.exported.file);
        EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Report Export.txt"));
        // The session adds never reach the process's own queue, which is why it still has 0
        // records.
        EXPECT_EQ(GLO.TAGQUE.records(), 0u) << "the process's own tags are untouched";
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / "Sessions")) << "the folders go with their sessions";
}

TEST_F(SessionGlobalsTest, ThreadsThatBindNoSessionShareTheProcesssGlobals) {
    std::latch added{2};
    std::vector<std::size_t> counted(2);
    // These threads bind no session, so both add to the process queue. The latch makes each count
    // only after both adds, giving 2 and 2.
    auto work = [&](int id) {
        GLO.TAGQUE.add(TagQueueRow{id});
        added.arrive_and_wait();
        counted[id - 1] = GLO.TAGQUE.records();
    };
    std::thread first(work, 1), second(work, 2);
    first.join();
    second.join();
    // Empties the process queue again so other tests find it with no records.
    GLO.TAGQUE.free();
    EXPECT_THAT(counted, ElementsAre(2u, 2u));
}

TEST_F(SessionGlobalsTest, AThreadThatUsedOneSessionsGlobalsCannotBeBoundToAnother) {
    std::thread([] {
        SessionScope first, second;
        bindSessionScope(first);
        GLO.TAGQUE.add(TagQueueRow{1});
        // Binding the same scope again is accepted. A different scope throws once the thread has
        // used the first one's globals.
        EXPECT_NO_THROW(bindSessionScope(first));
        EXPECT_THROW(bindSessionScope(second), std::logic_error);
    }).join();
}

}  // namespace
}  // namespace krv::web::test
