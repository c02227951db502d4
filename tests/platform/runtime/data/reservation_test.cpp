/*
 * Tests record-number reservations across threads, each running its own session, and across a
 * killed process. It also tests when the company database is created. reservationsHeld counts the
 * _Reservations rows through a separate read-only SQLite handle, so the count does not depend on
 * the sessions' own connections. Barriers make the threads reach each phase together, so what one
 * session sees happens while the other holds its reservation.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/runtime/data/data_session.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

// The reservations held in the folder's database, read as another program would.
long long reservationsHeld(const std::string& folder) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Stays -1 when the database or table cannot be read, which keeps that case apart from zero
    // held reservations.
    long long count = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM _Reservations", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

// The record ids a scan in key order meets.
std::set<std::uint32_t> visibleIds() {
    std::set<std::uint32_t> ids;
    EXPECT_EQ(Parts.setToStart(PartRecord::KeyRecordID), 0);
    while (Parts.next() == 0) ids.insert(PRT.RecordID.get());
    return ids;
}

// Both sessions reserve, then both look, then both save. The sample rows take 1..5, so the two
// reservations get 6 and 7 in either order.
TEST_F(DataTest, SessionsReserveAtOnceWithoutSeeingOrTakingEachOthersNumbers) {
    addSampleParts();  // numbers 1..5
    std::barrier reserved(2), looked(2), saved(2);
    std::uint32_t numbers[2] = {};
    auto session = [&](int n, const char* code) {
        // Each thread must point at the test folder before opening its own thread_local Parts.
        folder.useOnThisThread();
        ASSERT_EQ(Parts.open(), 0);
        fillPart(PRT, {"", "new", "1.00", 0, 0});
        ASSERT_EQ(Parts.reserve(), 0) << threadError().text;
        numbers[n] = PRT.RecordID.get();
        reserved.arrive_and_wait();
        // Neither reservation is a row: not in a scan, not found by its number.
        const std::uint32_t other = numbers[1 - n];
        EXPECT_EQ(visibleIds(), (std::set<std::uint32_t>{1, 2, 3, 4, 5}));
        PRT.RecordID = other;
        EXPECT_EQ(Parts.get(PartRecord::KeyRecordID), errors::recordNotFound);
        looked.arrive_and_wait();
        fillPart(PRT, {code, "new", "1.00", 0, 0});
        EXPECT_EQ(Parts.add(), 0) << threadError().text;
        saved.arrive_and_wait();
        EXPECT_EQ(Parts.close(), 0);
    };
    std::thread first(session, 0, "n1"), second(session, 1, "n2");
    first.join();
    second.join();
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_EQ(std::set<std::uint32_t>({numbers[0], numbers[1]}), (std::set<std::uint32_t>{6, 7}));
    EXPECT_EQ(visibleIds(), (std::set<std::uint32_t>{1, 2, 3, 4, 5, 6, 7}));
    // Both reservations were used up by the adds, so none stay behind.
    EXPECT_EQ(reservationsHeld(folder.path()), 0);
}

TEST_F(DataTest, ASaveThatCollidesKeepsItsReservationForTheNextTry) {
    addSampleParts();
    std::thread other([&] {
        folder.useOnThisThread();
        ASSERT_EQ(Parts.open(), 0);
        fillPart(PRT, {"", "theirs", "1.00", 0, 0});
        ASSERT_EQ(Parts.reserve(), 0);
        PRT.Code = "same";
        ASSERT_EQ(Parts.add(), 0);
        EXPECT_EQ(Parts.close(), 0);
    });
    fillPart(PRT, {"", "mine", "1.00", 0, 0});
    ASSERT_EQ(Parts.reserve(), 0);
    const std::uint32_t mine = PRT.RecordID.get();
    other.join();

    // "SAME" collides with the other session's "same" because KeyCode ignores case. The failed add
    // keeps the reserved number instead of giving it back.
    PRT.Code = "SAME";  // the key ignores case
    EXPECT_EQ(Parts.add(), errors::duplicateKey);
    EXPECT_EQ(threadError().keyName, "KeyCode");
    EXPECT_TRUE(Parts.hasReservation());
    EXPECT_EQ(reservationsHeld(folder.path()), 1);

    PRT.Code = "other";
    ASSERT_EQ(Parts.put(), 0) << threadError().text;  // a put saves the reserved record too
    EXPECT_EQ(PRT.RecordID.get(), mine);
    EXPECT_FALSE(Parts.hasReservation());
    EXPECT_EQ(reservationsHeld(folder.path()), 0);
}

// The plain add skips the held number 6 and takes 7, and the next reservation takes 8. Ending the
// station's session frees 8, and closing Parts frees 6.
TEST_F(DataTest, PlainAddsNumberAboveHeldReservationsAndClosingFreesThem) {
    addSampleParts();
    fillPart(PRT, {"", "reserved", "1.00", 0, 0});
    ASSERT_EQ(Parts.reserve(), 0);
    EXPECT_EQ(PRT.RecordID.get(), 6u);

    std::thread station([&] {
        folder.useOnThisThread();
        ASSERT_EQ(Parts.open(), 0);
        fillPart(PRT, {"plain", "plain", "1.00", 0, 0});
        ASSERT_EQ(Parts.add(), 0);
        EXPECT_EQ(PRT.RecordID.get(), 7u);
        ASSERT_EQ(Parts.reserve(), 0);
        EXPECT_EQ(PRT.RecordID.get(), 8u);
        closeSessionConnections();  // the session ends: its reservation goes
    });
    station.join();
    EXPECT_EQ(reservationsHeld(folder.path()), 1);
    ASSERT_EQ(Parts.close(), 0);
    EXPECT_EQ(reservationsHeld(folder.path()), 0);
}

TEST(StaleReservations, AKilledProcessesReservationNeitherBlocksNorLeavesABlankRow) {
    TempDataFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The forked child has its own copy of the thread_local files. Looping on pause keeps it alive
    // holding the reservation until SIGKILL, so it never releases the reservation itself.
    if (child == 0) {
        // The child reserves, reports its number and waits to be killed.
        std::uint32_t number = 0;
        if (Parts.open() == 0 && Parts.reserve() == 0) number = PRT.RecordID.get();
        // If the write fails the child exits at once, and the parent's read then comes up short.
        if (::write(ready[1], &number, sizeof number) != sizeof number) ::_exit(1);
        for (;;) ::pause();
    }
    std::uint32_t reservedByChild = 0;
    ASSERT_EQ(::read(ready[0], &reservedByChild, sizeof reservedByChild), static_cast<ssize_t>(sizeof reservedByChild));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The folder is empty, so the child's reservation is the first number, 1.
    ASSERT_EQ(reservedByChild, 1u);
    EXPECT_EQ(reservationsHeld(folder.path()), 1);

    ASSERT_EQ(Parts.open(), 0) << threadError().text;  // drops what the dead process held
    EXPECT_EQ(reservationsHeld(folder.path()), 0);
    EXPECT_EQ(Parts.records(), 0);
    fillPart(PRT, {"after", "after", "1.00", 0, 0});
    ASSERT_EQ(Parts.reserve(), 0);
    EXPECT_EQ(PRT.RecordID.get(), reservedByChild);  // the number was not lost
    ASSERT_EQ(Parts.add(), 0);
    EXPECT_EQ(Parts.records(), 1);
}

TEST(CompanyDatabase, OnlyTheCompanyStepMakesOneAndNoDatabaseIsTakenForANewCompany) {
    struct Case {
        const char* name;
        std::string contents;   // written as company.db; "-" for no file
        int openCode;           // what opening a file gives
        bool created;           // what making the company gives
    };
    // Uses "-" to mean no file because the empty string is itself a case. Only a missing database
    // is created; an empty or unreadable file stays as it was and fails.
    const Case cases[] = {
        {"missing", "-", errors::fileNotFound, true},
        {"empty", "", errors::fileSystemError, false},
        {"garbage", std::string(4096, 'x'), errors::fileSystemError, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        const std::string path = folder.path() + "/company.db";
        // Closes any connection still open on the earlier folder's database before the file is
        // removed or written.
        closeSessionConnections();
        std::filesystem::remove(path);
        if (c.contents != "-") std::ofstream(path, std::ios::binary) << c.contents;

        EXPECT_EQ(Parts.open(), c.openCode);
        EXPECT_FALSE(Parts.isOpen());
        EXPECT_NE(threadError().text + threadError().driverMessage, "");
        if (c.openCode == errors::fileSystemError) {
            // In an extended SQLite result code the primary code sits in the low byte.
            EXPECT_EQ(threadError().driverCode & 0xFF, SQLITE_NOTADB);
            EXPECT_NE(threadError().driverMessage.find(c.contents.empty() ? "empty" : "not a database"),
                      std::string::npos)
                << threadError().driverMessage;
        } else {
            EXPECT_NE(threadError().text.find("no company database"), std::string::npos) << threadError().text;
            EXPECT_FALSE(std::filesystem::exists(path));
        }

        EXPECT_EQ(createCompanyDatabase(folder.path()), c.created);
        if (c.contents != "-") {
            EXPECT_EQ(std::filesystem::file_size(path), c.contents.size());  // left as it was
            continue;
        }
        EXPECT_GT(std::filesystem::file_size(path), 0u);
        ASSERT_EQ(Parts.open(), 0) << threadError().text;
        fillPart(PRT, sampleParts[0]);
        ASSERT_EQ(Parts.add(), 0);
        EXPECT_EQ(Parts.close(), 0);
        closeSessionConnections();
        // Creating the company again returns true and keeps the row already added.
        EXPECT_TRUE(createCompanyDatabase(folder.path()));  // an existing company is kept
        ASSERT_EQ(Parts.open(), 0);
        EXPECT_EQ(Parts.records(), 1);
        EXPECT_EQ(Parts.close(), 0);
    }
}

// Runs 10 trials of 6 sessions. The barrier lets every session open the new company's files at the
// same moment, and failures are counted atomically across threads.
TEST(CompanyDatabase, SessionsOpeningANewCompanysFilesAtOnceAllSucceed) {
    constexpr int trials = 10, sessions = 6;
    for (int trial = 0; trial < trials; ++trial) {
        TempDataFolder folder;
        std::barrier start(sessions);
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int s = 0; s < sessions; ++s) {
            threads.emplace_back([&] {
                folder.useOnThisThread();
                start.arrive_and_wait();
                for (File* file : {&Parts, &Stock, &Lines}) {
                    if (file->open() != 0) {
                        ADD_FAILURE() << file->declaration().name << ": " << threadError().text;
                        ++failures;
                    }
                }
                closeSessionConnections();
            });
        }
        for (std::thread& t : threads) t.join();
        ASSERT_EQ(failures, 0) << "trial " << trial;
    }
}

}  // namespace
}  // namespace krv::test
