// A host under a limit of its address space, where its budget measures that space: each
// window's stack and map of the database count in its session's share as what it allocates
// does, so that sessions within their shares are never stopped and leave a new user room.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/session_connection.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/web/memory_account.h"
#include "platform/web/memory_budget.h"
#include "platform/web/user_store.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

constexpr std::size_t mb = std::size_t{1} << 20;

std::size_t addressSpaceNow() {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The sizes of the process's maps of `file`.
std::vector<std::size_t> mapsOf(const std::string& file) {
    std::vector<std::size_t> sizes;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.size() < file.size() || line.compare(line.size() - file.size(), file.size(), file) != 0) continue;
        std::size_t from = 0, to = 0;
        char dash = 0;
        std::istringstream(line) >> std::hex >> from >> dash >> to;
        sizes.push_back(to - from);
    }
    return sizes;
}

// The host runs under a limit of 768 MB more than the test's process takes before it starts;
// sessions may open two windows each. "Reading" reads a row of its company's database, which
// SQLite maps for the read, takes 8 MB and waits for the person. ACME's database holds 64 MB
// of ballast, more than a window's part of its session's share.
class CappedHostTest : public WebHostTest {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
        (void)countSqliteAllocations();  // false when another test of the process used SQLite first
        windowsPerSession_ = 2;
        memoryMB_ = 1 << 16;
        extraMenu_.push_back({"Items", "Reading", "Reading Window", [this] {
                                  setDataFolder(dataPath(demo::sessionCompany));
                                  Connection* connection = sessionConnection();
                                  ASSERT_TRUE(connection);
                                  ASSERT_EQ(sqlite3_exec(connection->handle(),
                                                         "SELECT length(b) FROM Ballast WHERE rowid = 1", nullptr,
                                                         nullptr, nullptr),
                                            SQLITE_OK);
                                  const std::vector<char> rows(8 * mb, 'r');
                                  ui::message("Loaded");
                              }});
        ASSERT_EQ(::getrlimit(RLIMIT_AS, &before_), 0);
        const rlimit capped{static_cast<rlim_t>(addressSpaceNow() + 768 * mb), before_.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &capped), 0);
        limited_ = true;
        fitAllocatorToAddressSpace();
        WebHostTest::SetUp();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath("ACME").c_str(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db,
                                    "CREATE TABLE Ballast(b); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 16384) INSERT INTO Ballast SELECT zeroblob(4000) FROM n; "
                                    "PRAGMA wal_checkpoint(TRUNCATE);",
                                    nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
        UserStore users((folder_ / "users.ini").string());
        for (const char* user : {"CAL", "DEE", "EVE", "FAY"})
            ASSERT_TRUE(users.add({user, "ACME", dataPath("ACME")}, password));
    }

    void TearDown() override {
        WebHostTest::TearDown();
        if (limited_) ::setrlimit(RLIMIT_AS, &before_);
    }

    std::string databasePath(const std::string& company) const {
        return dataPath(company) + "/" + std::string(databaseFileName);
    }

    // Opens the Reading window for `browser` and waits until it has loaded.
    void openReading(Browser& browser, const std::string& user) {
        auto opened = browser.post("/api/run", {{"name", "Reading"}});
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->status, 200) << user << ": " << opened->body;
        EXPECT_EQ(waitForDialog<ui::MessageRequest>(*session(browser)).text, "Loaded") << user;
    }

    rlimit before_{};
    bool limited_ = false;
};

// Four users fill their sessions with windows that map the database and allocate: each window
// opens and loads, none is stopped, the database's maps stay within their bound, and a fifth
// user signs in and opens a window too.
TEST_F(CappedHostTest, SessionsWithinTheirSharesAreNeverStoppedAndLeaveAFifthUserRoom) {
    ASSERT_TRUE(addressSpaceLimited());
    EXPECT_LT(databaseMapBytes(), static_cast<std::int64_t>(64 * mb)) << "a map bounded below the database";
    std::vector<std::unique_ptr<Browser>> users;
    for (const char* user : {"BOB", "CAL", "DEE", "EVE"}) {
        users.push_back(signIn(user, "ACME"));
        ASSERT_TRUE(users.back()) << user << "'s sign-in was refused";
        for (int window = 0; window < 2; ++window) openReading(*users.back(), user);
        EXPECT_LE(session(*users.back())->memoryHeld(), session(*users.back())->memoryShare()) << user;
    }
    const std::vector<std::size_t> maps = mapsOf(databasePath("ACME"));
    EXPECT_FALSE(maps.empty()) << "the windows map the database";
    for (std::size_t size : maps) EXPECT_LE(size, static_cast<std::size_t>(databaseMapBytes()));

    auto fifth = signIn("FAY", "ACME");
    ASSERT_TRUE(fifth) << "the fifth user's sign-in was refused";
    openReading(*fifth, "FAY");
    for (const auto& user : users) {
        const std::string state = user->get("/api/state")->body;
        EXPECT_EQ(state.find("stopped"), std::string::npos) << state;
        EXPECT_TRUE(session(*user)->live().dialog()) << "its window still waits for the person";
    }
}

}  // namespace
}  // namespace krv::web::test
