// The host short of memory or of threads: it refuses what it cannot do with a message, holds
// it against nobody, and goes on serving everyone else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/data/data_thread.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/web/memory_budget.h"
#include "platform/web/password_check_gate.h"
#include "platform/web/password_hash.h"
#include "platform/web/thread_start.h"
#include "platform/web/user_store.h"
#include "tests/platform/web/raw_client.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

constexpr std::size_t noRoom = std::size_t{1} << 50;

// A file of `size` bytes written at `path` and mapped for reading, as a database maps its
// file, every page of it read in; unmapped when it goes.
class MappedFile {
public:
    MappedFile(const std::filesystem::path& path, std::size_t size) : size_(size) {
        {
            std::ofstream out(path, std::ios::binary);
            const std::string block(std::size_t{1} << 20, 'd');
            for (std::size_t written = 0; written < size; written += block.size())
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        const int fd = ::open(path.c_str(), O_RDONLY);
        map_ = fd >= 0 ? ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
        if (fd >= 0) ::close(fd);
        EXPECT_NE(map_, MAP_FAILED) << path;
        if (map_ == MAP_FAILED) return;
        const auto* bytes = static_cast<const volatile char*>(map_);
        std::size_t read = 0;
        for (std::size_t at = 0; at < size; at += pageSize) read += bytes[at] == 'd' ? 1 : 0;
        EXPECT_EQ(read, size / pageSize);
    }
    ~MappedFile() {
        if (map_ != MAP_FAILED) ::munmap(map_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

private:
    static constexpr std::size_t pageSize = 4096;
    std::size_t size_;
    void* map_ = MAP_FAILED;
};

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

// A sign-in whose password the host has no memory to check is "busy, try again" (503), never
// a wrong password. A flood of them, each from an address never seen before, makes the
// allocator give back its free memory a few times a second at most, not once for each; and
// a refusal counts against its own address as one failure, never more, and against no other.
TEST_F(WebHostTest, ASignInTheHostHasNoMemoryToCheckIsBusyNeverWrongAndSlowsOnlyItsAddressOneStep) {
    std::atomic<int> trims = 0;
    host_->memory().trimWith([&trims] { ++trims; });
    host_->memory().measureWith([] { return noRoom; });
    for (int i = 0; i < 3; ++i) {
        const std::string answer = signInAnswer(host_->port(), admSignIn);
        EXPECT_EQ(statusOf(answer), 503) << answer;
        EXPECT_EQ(headerOf(answer, "Retry-After"), "2");
        EXPECT_NE(answer.find("The host is short of memory just now and cannot check the password; try again"),
                  std::string::npos)
            << answer;
    }
    const auto start = std::chrono::steady_clock::now();
    constexpr int flood = 60;
    std::vector<std::thread> strangers;
    strangers.reserve(6);
    std::atomic<int> refused = 0;
    for (int t = 0; t < 6; ++t) {
        strangers.emplace_back([&, t] {
            for (int i = 0; i < flood / 6; ++i) {
                const std::string from = "127.0.4" + std::to_string(t) + "." + std::to_string(i + 1);
                refused += statusOf(signInAnswer(host_->port(), admSignIn, from.c_str())) == 503 ? 1 : 0;
            }
        });
    }
    for (std::thread& stranger : strangers) stranger.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(refused, flood);
    EXPECT_LE(trims, 2 + static_cast<int>(seconds * MemoryBudget::trimsPerSecond))
        << trims << " trims for " << flood << " refusals in " << seconds << " s";
    EXPECT_EQ(host_->passwordChecks().hashesComputed(), 0u);

    host_->memory().measureWith(hostMemoryInUse);
    std::int64_t before = clock_.milliseconds();
    EXPECT_EQ(statusOf(signInAnswer(host_->port(), admSignIn, "127.0.0.2")), 200);
    EXPECT_LT(clock_.milliseconds() - before, SignInThrottle::firstDelayMs) << "another address is not slowed";
    before = clock_.milliseconds();
    EXPECT_EQ(statusOf(signInAnswer(host_->port(), admSignIn)), 200);
    EXPECT_GE(clock_.milliseconds() - before, SignInThrottle::firstDelayMs) << "slowed as after a failure";
    EXPECT_LT(clock_.milliseconds() - before, 2 * SignInThrottle::firstDelayMs) << "three refusals count as one";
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
    host_->memory().measureWith(hostMemoryInUse);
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
// 4 GB a megabyte at a time, on its own thread or on a data thread it starts for the work
// (as a report reads its stock), one that takes 8 MB. The megabytes are never written, so the
// machine lends them without giving them. And one that fills its session's share with
// megabytes it writes, keeping all but the last, which leaves room for its message.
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
        extraMenu_.push_back({"Items", "HungryHelper", "Hungry Helper Window", [] {
                                  DataThread<std::vector<std::unique_ptr<char[]>>> helper([] {
                                      std::vector<std::unique_ptr<char[]>> held(4096);
                                      for (auto& megabyte : held) megabyte.reset(new char[std::size_t{1} << 20]);
                                      return held;
                                  });
                                  const auto held = helper.result();
                                  ui::message("Loaded");
                              }});
        extraMenu_.push_back({"Items", "Modest", "Modest Window", taking(8)});
        extraMenu_.push_back({"Items", "Filling", "Filling Window", [] {
                                  std::vector<std::unique_ptr<char[]>> held;
                                  held.reserve(4096);
                                  try {
                                      for (;;) {
                                          held.emplace_back(new char[std::size_t{1} << 20]);
                                          std::memset(held.back().get(), 'f', std::size_t{1} << 20);
                                      }
                                  } catch (const std::bad_alloc&) {
                                      if (!held.empty()) held.pop_back();
                                  }
                                  ui::message("Full");
                              }});
        WebHostTest::SetUp();
    }
};

// Each session's windows hold at most its share of the budget (a quarter while four or fewer
// are signed in), with the threads they start for their work: the window growing past it is
// the one stopped, with a message naming the share, and gives back what it took; another
// user's window, holding its memory, stays open, and both users open windows again.
class GrowingWindowTest : public MemoryShareTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GrowingWindowTest, AWindowGrowingPastItsSessionsShareIsTheOneStopped) {
    const std::string hungry = GetParam();
    const std::string caption = hungry == "Hungry" ? "Hungry Window" : "Hungry Helper Window";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the one that counts";
#endif
    auto other = signIn("BOB", "ACME");
    auto greedy = signIn("ADM", "DEMO");
    ASSERT_TRUE(other && greedy);
    const std::int64_t share = session(*greedy)->memoryShare();
    EXPECT_LE(4 * share + static_cast<std::int64_t>(PasswordCheckGate::hashBytes + threadBytes()),
              static_cast<std::int64_t>(host_->memory().bytes()))
        << "four full shares leave room for a sign-in and a window";
    EXPECT_GT(share, static_cast<std::int64_t>(host_->memory().bytes() / 8));
    EXPECT_EQ(session(*other)->memoryShare(), share);

    ASSERT_EQ(other->post("/api/run", {{"name", "Modest"}})->status, 200);
    waitForDialog<ui::MessageRequest>(*session(*other));
    EXPECT_GE(session(*other)->memoryHeld(), std::int64_t{8} << 20) << "counted while held";

    ASSERT_EQ(greedy->post("/api/run", {{"name", hungry}})->status, 200);
    waitUntilIdle(*session(*greedy));
    const std::string state = greedy->get("/api/state")->body;
    EXPECT_NE(state.find(caption + " stopped: it needed more than this session's share of the host's memory (" +
                         std::to_string(share >> 20) + " MB)"),
              std::string::npos)
        << state;
    EXPECT_LT(session(*greedy)->memoryHeld(), std::int64_t{8} << 20) << "what it took was given back";

    EXPECT_TRUE(session(*other)->live().dialog()) << "the other user's window is still open";
    ASSERT_EQ(other->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    ASSERT_EQ(greedy->post("/api/run", {{"name", "DemoLocations"}})->status, 200);
    topWindow(*session(*greedy), "Demo Locations");
}

INSTANTIATE_TEST_SUITE_P(OnItsThreadOrAHelper, GrowingWindowTest, ::testing::Values("Hungry", "HungryHelper"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Four users fill their windows to their sessions' shares of a 256 MB budget while a map of a
// database's file (128 MB, more than the budget leaves) holds its pages: a fifth user still
// signs in and opens a window.
class SmallBudgetTest : public MemoryShareTest {
protected:
    void SetUp() override {
        memoryMB_ = 256;
        MemoryShareTest::SetUp();
    }
};

TEST_F(SmallBudgetTest, UsersAtTheirSharesAndADatabasesMapLeaveANewUserRoomToSignInAndOpenAWindow) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the one that counts";
#endif
    ASSERT_EQ(host_->memory().bytes(), std::size_t{256} << 20);
    UserStore users((folder_ / "users.ini").string());
    for (const char* user : {"CAL", "DEE", "EVE"}) ASSERT_TRUE(users.add({user, "ACME", dataPath("ACME")}, password));
    std::vector<std::unique_ptr<Browser>> full;
    for (const auto& [user, company] : {std::pair{"ADM", "DEMO"}, {"BOB", "ACME"}, {"CAL", "ACME"}, {"DEE", "ACME"}}) {
        full.push_back(signIn(user, company));
        ASSERT_TRUE(full.back()) << user;
        WebSession& filled = *session(*full.back());
        ASSERT_EQ(full.back()->post("/api/run", {{"name", "Filling"}})->status, 200);
        waitForDialog<ui::MessageRequest>(filled);
        EXPECT_GE(filled.memoryHeld(), filled.memoryShare() - (std::int64_t{2} << 20)) << user << " holds its share";
    }
    const MappedFile database(folder_ / "DEMO" / "mapped.db", std::size_t{128} << 20);
    auto fifth = signIn("EVE", "ACME");
    ASSERT_TRUE(fifth) << "the fifth user's sign-in was refused";
    auto opened = fifth->post("/api/run", {{"name", "DemoLocations"}});
    EXPECT_EQ(opened->status, 200) << opened->body;
    topWindow(*session(*fifth), "Demo Locations");
}

// Pages of a mapped file are the system's to take back and do not count against the budget;
// the memory the process writes of its own does.
TEST(HostMemoryBudget, PagesOfAMappedFileDoNotCountButTheProcesssOwnMemoryDoes) {
    constexpr std::size_t mb = std::size_t{1} << 20, size = 128 * mb;
    TempFolder temp("krv-budget");
    MemoryBudget budget(hostMemoryInUse() + 64 * mb);
    const std::size_t residentBefore = residentBytes();
    const MappedFile database(temp.path() / "company.db", size);
    EXPECT_GE(residentBytes() - residentBefore, size / 2) << "the file's pages were read in";
    EXPECT_TRUE(budget.hold(32 * mb)) << "the file's pages counted";
    const std::vector<char> own(size, 'o');
    EXPECT_FALSE(budget.hold(32 * mb)) << "the process's own memory did not count";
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
