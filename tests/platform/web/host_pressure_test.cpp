// The host short of memory or of threads: it refuses what it cannot do with a message, holds
// it against nobody, and goes on serving everyone else.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/ui/dialogs.h"
#include "platform/web/memory_budget.h"
#include "platform/web/password_hash.h"
#include "platform/web/thread_start.h"
#include "tests/platform/web/raw_client.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

constexpr std::size_t noRoom = std::size_t{1} << 50;

// Under a limit of the address space that leaves no room for the hash's memory, neither the
// right password nor a wrong one is a match or a mismatch: the check could not run.
TEST(PasswordHash, AHashThatCannotGetItsMemoryIsNeitherAMatchNorAMismatch) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    const std::string hash = hashPassword("the right one");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{16} << 20);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(9);
        const bool noAnswer = verifyPassword(hash, "the right one") == PasswordCheck::CouldNotRun &&
                              verifyPassword(hash, "a wrong one") == PasswordCheck::CouldNotRun;
        ::_exit(noAnswer ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(verifyPassword(hash, "the right one"), PasswordCheck::Match) << "with its memory back";
}

// A sign-in whose password the host has no memory to check is "busy, try again" (503), and
// once memory is back the same user from the same address is checked without any delay.
TEST_F(WebHostTest, ASignInTheHostHasNoMemoryToCheckIsBusyNeverWrongAndSlowsNobodyDown) {
    host_->memory().measureWith([] { return noRoom; });
    for (int i = 0; i < 3; ++i) {
        const std::string answer = signInAnswer(host_->port(), admSignIn);
        EXPECT_EQ(statusOf(answer), 503) << answer;
        EXPECT_EQ(headerOf(answer, "Retry-After"), "2");
        EXPECT_NE(answer.find("The host is short of memory just now and cannot check the password; try again"),
                  std::string::npos)
            << answer;
    }
    EXPECT_EQ(host_->passwordChecks().hashesComputed(), 0u);
    host_->memory().measureWith(residentBytes);
    const std::int64_t before = clock_.milliseconds();
    EXPECT_EQ(statusOf(signInAnswer(host_->port(), admSignIn)), 200);
    EXPECT_LT(clock_.milliseconds() - before, SignInThrottle::firstDelayMs);
}

// Past the memory budget another window is refused with a message, and opens once there is
// room again.
TEST_F(WebHostTest, AWindowOpenedPastTheMemoryBudgetIsRefusedWithAMessage) {
    auto browser = signIn("ADM", "DEMO");
    ASSERT_TRUE(browser);
    host_->memory().measureWith([] { return noRoom; });
    auto refused = browser->post("/api/run", {{"name", "DemoLocations"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 409);
    EXPECT_NE(refused->body.find("short of memory"), std::string::npos) << refused->body;
    EXPECT_FALSE(session(*browser)->busy());
    host_->memory().measureWith(residentBytes);
    EXPECT_EQ(browser->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    topWindow(*session(*browser), "Demo Locations");
}

class ShortOfMemoryTest : public WebHostTest {
protected:
    void SetUp() override {
        extraMenu_.push_back({"Items", "Greedy", "Greedy Window", [] { throw std::bad_alloc(); }});
        WebHostTest::SetUp();
    }
};

// An allocation that fails on one session's thread ends that procedure with a message; the
// host and the session go on.
TEST_F(ShortOfMemoryTest, AnAllocationThatFailsOnASessionsThreadEndsOnlyItsProcedure) {
    auto browser = signIn("ADM", "DEMO");
    ASSERT_TRUE(browser);
    ASSERT_EQ(browser->post("/api/run", {{"name", "Greedy"}})->status, 200);
    waitUntilIdle(*session(*browser));
    const std::string state = browser->get("/api/state")->body;
    EXPECT_NE(state.find("Greedy Window stopped: the host ran short of memory."), std::string::npos) << state;
    EXPECT_EQ(browser->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    topWindow(*session(*browser), "Demo Locations");
}

// Windows that take memory and keep it while they wait for the person: one that takes up to
// 4 GB a megabyte at a time, one that takes 8 MB. The megabytes are never written, so the
// machine lends them without giving them.
class MemoryShareTest : public WebHostTest {
protected:
    void SetUp() override {
        auto taking = [](int megabytes) {
            return [megabytes] {
                std::vector<std::unique_ptr<char[]>> held(static_cast<std::size_t>(megabytes));
                for (auto& megabyte : held) megabyte.reset(new char[std::size_t{1} << 20]);
                ui::message("Loaded");
            };
        };
        extraMenu_.push_back({"Items", "Hungry", "Hungry Window", taking(4096)});
        extraMenu_.push_back({"Items", "Modest", "Modest Window", taking(8)});
        WebHostTest::SetUp();
    }
};

// Each session's windows hold at most its share of the budget (a quarter while four or fewer
// are signed in): the window growing past it is the one stopped, with a message naming the
// share, and gives back what it took; another user's window, holding its memory, stays open,
// and both users open windows again.
TEST_F(MemoryShareTest, AWindowGrowingPastItsSessionsShareIsTheOneStopped) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the one that counts";
#endif
    auto other = signIn("BOB", "ACME");
    auto greedy = signIn("ADM", "DEMO");
    ASSERT_TRUE(other && greedy);
    const std::int64_t share = session(*greedy)->memoryShare();
    EXPECT_EQ(share, static_cast<std::int64_t>(host_->memory().bytes() / 4));
    EXPECT_EQ(session(*other)->memoryShare(), share);

    ASSERT_EQ(other->post("/api/run", {{"name", "Modest"}})->status, 200);
    waitForDialog<ui::MessageRequest>(*session(*other));
    EXPECT_GE(session(*other)->memoryHeld(), std::int64_t{8} << 20) << "counted while held";

    ASSERT_EQ(greedy->post("/api/run", {{"name", "Hungry"}})->status, 200);
    waitUntilIdle(*session(*greedy));
    const std::string state = greedy->get("/api/state")->body;
    EXPECT_NE(state.find("Hungry Window stopped: it needed more than this session's share of the host's memory (" +
                         std::to_string(share >> 20) + " MB)"),
              std::string::npos)
        << state;
    EXPECT_LT(session(*greedy)->memoryHeld(), std::int64_t{8} << 20) << "what it took was given back";

    EXPECT_TRUE(session(*other)->live().dialog()) << "the other user's window is still open";
    ASSERT_EQ(other->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    ASSERT_EQ(greedy->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    topWindow(*session(*greedy), "Demo Locations");
}

// Under a limit of its address space the host's budget keeps within the limit with room to
// spare: windows admitted one after another, each a thread that takes 32 MB and a variable
// of its own, until the budget refuses the next, never take the process past what it has;
// a thread started after that still gets its memory.
TEST(HostMemoryBudget, UnderALimitOfTheAddressSpaceWhatTheBudgetAdmitsNeverRunsTheHostOut) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{768} << 20);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(9);
        fitAllocatorToAddressSpace();
        MemoryBudget budget = hostMemoryBudget(std::size_t{1} << 40);
        if (budget.bytes() >= room) ::_exit(2);
        std::vector<std::thread> windows;
        std::mutex mutex;
        std::condition_variable closing;
        bool closed = false;
        std::size_t loaded = 0;
        auto window = [&] {
            thread_local std::string own(100, 'w');  // registers its destructor as the thread starts
            std::vector<char> rows(std::size_t{32} << 20, 'r');
            std::unique_lock lock(mutex);
            ++loaded;
            closing.notify_all();
            closing.wait(lock, [&] { return closed; });
        };
        while (windows.size() < 64 && budget.hold(threadBytes() + (std::size_t{32} << 20))) {
            windows.emplace_back(window);
            std::unique_lock lock(mutex);  // its memory is taken before the next is weighed
            closing.wait(lock, [&] { return loaded == windows.size(); });
        }
        const std::size_t admitted = windows.size();
        std::thread late(window);
        {
            std::lock_guard lock(mutex);
            closed = true;
        }
        closing.notify_all();
        late.join();
        for (std::thread& t : windows) t.join();
        ::_exit(admitted > 0 && admitted < 64 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the process died, signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A thread the system will not start: the window is refused with the system's reason and
// nothing is left for the session to wait for; a session ended without a thread of its own
// ends all the same, and the host stops within seconds.
TEST_F(WebHostTest, AThreadTheSystemWillNotStartIsToldAndLeavesNothingToWaitFor) {
    auto browser = signIn("ADM", "DEMO");
    ASSERT_TRUE(browser);
    failNextThreadStarts(1);
    auto refused = browser->post("/api/run", {{"name", "DemoLocations"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 409);
    EXPECT_NE(refused->body.find("Demo Locations cannot be opened just now: Resource temporarily unavailable"),
              std::string::npos)
        << refused->body;
    EXPECT_FALSE(session(*browser)->busy());
    ASSERT_EQ(browser->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    topWindow(*session(*browser), "Demo Locations");

    auto other = signIn("BOB", "ACME");
    ASSERT_TRUE(other);
    ASSERT_EQ(other->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    std::shared_ptr<WebSession> ended = session(*browser);
    failNextThreadStarts(1);
    EXPECT_EQ(browser->post("/api/signout", {})->status, 200);
    EXPECT_FALSE(ended->busy()) << "its windows closed before the sign-out was answered";
    ended.reset();
    auto stopped = std::async(std::launch::async, [this] { host_->stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    failNextThreadStarts(0);
}

}  // namespace
}  // namespace krv::web::test
