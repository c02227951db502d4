// The host short of memory or of threads: it refuses what it cannot do with a message, holds
// it against nobody, and goes on serving everyone else.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <new>

#include "platform/web/password_hash.h"
#include "platform/web/thread_start.h"
#include "tests/platform/web/raw_client.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

constexpr std::size_t noRoom = std::size_t{1} << 50;

const std::string admSignIn = "user=ADM&company=DEMO&password=correct+horse+7";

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
