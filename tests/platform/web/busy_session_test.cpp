// Ending a session whose thread is busy: whoever ends it is answered at once, the session is
// gone for its page, and the thread unwinds at its next progress check.
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/core/runtime_notice.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

constexpr auto generousBound = std::chrono::seconds(20);

// A step of work the test holds up, as a long search or a locate over a long text would.
class HeldWork {
public:
    void arrive() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
    }
    bool waitForArrivals(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, generousBound, [&] { return arrived_ >= count; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool released_ = false;
};

// A menu entry whose window, once told to close, is held in a step of work without checks
// and then works on, checking for input now and then as a report's progress does.
class BusySessionTest : public WebHostTest {
protected:
    BusySessionTest() {
        extraMenu_.push_back({"Test", "Busy", "Work long", [this] {
                                  ui::Window window("Working");
                                  window.open();
                                  started_.arrive();
                                  while (auto e = window.nextEvent()) {
                                      if (e->code != ui::EventCode::CloseWindow) continue;
                                      toldToClose_.arrive();
                                      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                                      while (std::chrono::steady_clock::now() < giveUp) {
                                          ui::Desktop::current().user().pollInput(window);
                                          std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                      }
                                  }
                                  ++finished_;
                              }});
        started_.release();
    }
    void TearDown() override {
        toldToClose_.release();  // a test stopped short leaves no thread held
        WebHostTest::TearDown();
    }

    HeldWork started_, toldToClose_;
    std::atomic<int> finished_ = 0;
};

TEST_F(BusySessionTest, SigningOutABusySessionIsAnsweredWhileItsThreadWorksAndTheThreadUnwinds) {
    auto adm = signIn("ADM", "DEMO");
    ASSERT_TRUE(adm);
    std::weak_ptr<WebSession> ended = session(*adm);
    ASSERT_EQ(adm->post("/api/run", {{"name", "Busy"}})->status, 200);
    ASSERT_TRUE(started_.waitForArrivals(1));

    auto signOut = std::async(std::launch::async, [&] { return adm->post("/api/signout", {}); });
    const bool answered = signOut.wait_for(generousBound) == std::future_status::ready;
    EXPECT_TRUE(toldToClose_.waitForArrivals(1)) << "its window was told to close";
    toldToClose_.release();
    EXPECT_TRUE(answered) << "the sign-out waited for the busy thread";
    auto res = signOut.get();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(adm->get("/api/state?wait=0")->status, 401);
    EXPECT_EQ(host_->sessions().size(), 0u);

    host_->endingSessions().waitForAll();
    EXPECT_TRUE(ended.expired());
    EXPECT_EQ(finished_, 0) << "unwound at a progress check, its work left";
}

// The host stopping (SIGTERM) tells every session's windows to close at once, not one
// session after another's thread has finished.
TEST_F(BusySessionTest, StoppingTheHostEndsBusySessionsSideBySide) {
    auto adm = signIn("ADM", "DEMO");
    auto bob = signIn("BOB", "ACME");
    ASSERT_TRUE(adm && bob);
    for (Browser* browser : {adm.get(), bob.get()})
        ASSERT_EQ(browser->post("/api/run", {{"name", "Busy"}})->status, 200);
    ASSERT_TRUE(started_.waitForArrivals(2));

    auto stopped = std::async(std::launch::async, [&] { host_->stop(); });
    EXPECT_TRUE(toldToClose_.waitForArrivals(2)) << "a session waited for another's busy thread";
    toldToClose_.release();
    stopped.get();
    EXPECT_EQ(host_->sessions().size(), 0u);
    EXPECT_EQ(finished_, 0) << "both unwound at a progress check";
}

// A menu entry whose thread loads rows for up to a minute before its window waits for the
// person, reading no input meanwhile, as a list filling itself from a large file does.
class LoadingWindowTest : public WebHostTest {
protected:
    LoadingWindowTest() {
        extraMenu_.push_back({"Test", "Loading", "Load many rows", [this] {
                                  ui::Window window("Loading");
                                  window.open();
                                  loading_.arrive();
                                  std::vector<std::string> rows;
                                  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                                  while (std::chrono::steady_clock::now() < giveUp) {
                                      rows.emplace_back(200, 'x');
                                      if (rows.size() > 10000) rows.clear();
                                  }
                                  ++loaded_;
                                  while (window.nextEvent()) {}
                              }});
        loading_.release();
    }

    HeldWork loading_;
    std::atomic<int> loaded_ = 0;
};

// The host stopping (SIGTERM) ends windows still loading as it ends running reports: it
// stops long before their loading would have ended, and what they had loaded goes.
TEST_F(LoadingWindowTest, StoppingTheHostEndsWindowsStillLoading) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the one that stops a thread";
#endif
    auto adm = signIn("ADM", "DEMO");
    auto bob = signIn("BOB", "ACME");
    ASSERT_TRUE(adm && bob);
    for (Browser* browser : {adm.get(), bob.get(), adm.get()})
        ASSERT_EQ(browser->post("/api/run", {{"name", "Loading"}})->status, 200);
    ASSERT_TRUE(loading_.waitForArrivals(3));

    auto stopped = std::async(std::launch::async, [&] { host_->stop(); });
    EXPECT_EQ(stopped.wait_for(generousBound), std::future_status::ready) << "the host waited for the loading";
    stopped.get();
    EXPECT_EQ(loaded_, 0) << "each window stopped in its loading";
}

// What the runtime tells while a thread works (a re-index under way) is shown to the person
// whose work it is, until the thread waits for the person again; other sessions see nothing.
class WorkNoticeTest : public WebHostTest {
protected:
    WorkNoticeTest() {
        extraMenu_.push_back({"Test", "Reindex", "Re-index", [this] {
                                  tellRuntimeNotice("Re-indexing INMaster; other stations wait until it is done.");
                                  working_.arrive();
                                  ui::message("Done");
                              }});
    }
    void TearDown() override {
        working_.release();
        WebHostTest::TearDown();
    }

    HeldWork working_;
};

TEST_F(WorkNoticeTest, TheNoticeOfTheWorkUnderWayIsShownUntilTheThreadWaitsForThePerson) {
    auto adm = signIn("ADM", "DEMO");
    auto bob = signIn("BOB", "ACME");
    ASSERT_TRUE(adm && bob);
    auto s = session(*adm);
    ASSERT_EQ(adm->post("/api/run", {{"name", "Reindex"}})->status, 200);
    ASSERT_TRUE(working_.waitForArrivals(1));

    const std::string told = "Re-indexing INMaster";
    EXPECT_NE(adm->get("/api/state?wait=0")->body.find(told), std::string::npos) << "shown while the work goes on";
    EXPECT_EQ(bob->get("/api/state?wait=0")->body.find(told), std::string::npos) << "another user's session";

    working_.release();
    waitForDialog<ui::MessageRequest>(*s);
    EXPECT_EQ(adm->get("/api/state?wait=0")->body.find(told), std::string::npos) << "gone once the work is over";
    ASSERT_EQ(adm->post("/api/answer", {{"choice", "1"}})->status, 200);
    waitUntilIdle(*s);
}

}  // namespace
}  // namespace krv::web::test
