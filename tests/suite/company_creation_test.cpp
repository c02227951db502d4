#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "records/in_loc.h"
#include "suite/company_setup.h"
#include "tests/support/gone_process.h"

namespace krv::test {
namespace {

namespace fs = std::filesystem;

// A folder with no company in it yet.
class CompanyCreation : public ::testing::Test {
protected:
    CompanyCreation() {
        folder = fs::temp_directory_path() / ("krv-company-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~CompanyCreation() override {
        closeSessionConnections();
        fs::remove_all(folder);
    }

    // Adds location `id` to the company and reads back how many there are.
    long long addLocation(const char* id) {
        setDataFolder(folder.string());
        EXPECT_EQ(INLoc.open(), 0);
        INLoc.clear();
        INL.LocationID = id;
        EXPECT_EQ(INLoc.add(), 0);
        const long long count = INLoc.records();
        EXPECT_EQ(INLoc.close(), 0);
        return count;
    }

    bool onlyTheDatabaseIsThere() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != databaseFileName) return false;
        return true;
    }

    fs::path folder;
};

long long readRawNumber(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    long long value = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// Runs `sql` on a database at `path` of SQLite's own, as a creation cut short or an older
// version of the system left it.
void writeRawDatabase(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// What a creation killed before it finished left under the company's name was never a
// company: the next creation replaces it and makes the company whole.
TEST_F(CompanyCreation, WhatAKilledCreationLeftIsReplaced) {
    struct Case {
        const char* left;
        const char* sql;  // null: an empty file
    };
    for (const Case& c : {Case{"an empty file", nullptr},
                          Case{"tables made, nothing stored, never marked complete",
                               "PRAGMA journal_mode=WAL; CREATE TABLE _Reservations (TableName TEXT, Number INTEGER);"
                               " CREATE TABLE INLoc (LocationID TEXT);"}}) {
        SCOPED_TRACE(c.left);
        closeSessionConnections();
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.sql)
            writeRawDatabase(folder / databaseFileName, c.sql);
        else
            std::ofstream(folder / databaseFileName).close();

        ASSERT_TRUE(suite::createCompany(folder.string())) << threadError().text;

        EXPECT_TRUE(onlyTheDatabaseIsThere());
        EXPECT_EQ(addLocation("MAIN"), 1);
    }
}

// A creation killed in the middle leaves its folder of work beside the company's name: the
// next creation, by another process, removes it; one of a process still running is its own.
TEST_F(CompanyCreation, TheFolderOfAKilledCreationGoesWithTheNextOne) {
    const fs::path killed = folder / (".company-being-made-" + std::to_string(goneProcessId()));
    const fs::path running = folder / (".company-being-made-" + std::to_string(::getppid()));
    for (const fs::path& left : {killed, running}) {
        fs::create_directories(left);
        std::ofstream(left / databaseFileName) << "half made";
    }
    ASSERT_TRUE(suite::createCompany(folder.string())) << threadError().text;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    fs::remove_all(running);
    EXPECT_TRUE(onlyTheDatabaseIsThere());
}

// A database that was ever a company's is never touched by a creation: one made whole with
// nothing in it yet, one made before creations marked their companies (it holds rows), and
// a file that cannot be read as a database, which is refused.
TEST_F(CompanyCreation, WhatWasEverACompanyIsNeverTouched) {
    ASSERT_TRUE(createCompanyDatabase(folder.string()));
    const ino_t made = inodeOf(folder / databaseFileName);
    ASSERT_TRUE(suite::createCompany(folder.string()));
    EXPECT_EQ(inodeOf(folder / databaseFileName), made);

    closeSessionConnections();
    fs::remove(folder / databaseFileName);
    writeRawDatabase(folder / databaseFileName,
                     "CREATE TABLE _Reservations (TableName TEXT, Number INTEGER); CREATE TABLE Kept (Id INTEGER);"
                     " INSERT INTO Kept VALUES (7);");
    const ino_t older = inodeOf(folder / databaseFileName);
    ASSERT_TRUE(suite::createCompany(folder.string()));
    EXPECT_EQ(inodeOf(folder / databaseFileName), older);
    EXPECT_EQ(readRawNumber(folder / databaseFileName, "SELECT Id FROM Kept"), 7);

    closeSessionConnections();
    fs::remove(folder / databaseFileName);
    std::ofstream(folder / databaseFileName) << "not a database, but somebody's file";
    EXPECT_FALSE(suite::createCompany(folder.string()));
    EXPECT_EQ(threadError().code, errors::fileSystemError);
    std::ifstream kept(folder / databaseFileName);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database, but somebody's file");
}

// Another program's database is no company's, with rows in it or none yet: it is refused,
// not marked, and nothing of it changes.
TEST_F(CompanyCreation, AnotherProgramsDatabaseIsRefusedAndLeftAsItIs) {
    const fs::path database = folder / databaseFileName;
    for (const char* rows : {"INSERT INTO Customers VALUES (7, 'Ann');", ""}) {
        SCOPED_TRACE(*rows ? "with rows" : "without rows");
        fs::remove(database);
        writeRawDatabase(database, (std::string("CREATE TABLE Customers (Id INTEGER, Name TEXT);") + rows).c_str());
        const ino_t theirs = inodeOf(database);

        EXPECT_FALSE(suite::createCompany(folder.string()));
        EXPECT_EQ(threadError().code, errors::fileSystemError);
        EXPECT_NE(threadError().driverMessage.find("another program's data"), std::string::npos)
            << threadError().driverMessage;
        EXPECT_EQ(inodeOf(database), theirs);
        EXPECT_EQ(readRawNumber(database, "PRAGMA application_id"), 0);
        EXPECT_EQ(readRawNumber(database, "SELECT count(*) FROM sqlite_schema"), 1);
        EXPECT_EQ(readRawNumber(database, "SELECT count(*) FROM Customers"), *rows ? 1 : 0);
    }
}

TEST_F(CompanyCreation, AnExistingCompanyIsKeptAndAMissingFolderIsRefused) {
    ASSERT_TRUE(suite::createCompany(folder.string()));
    EXPECT_EQ(addLocation("MAIN"), 1);
    closeSessionConnections();
    ASSERT_TRUE(suite::createCompany(folder.string()));
    EXPECT_TRUE(onlyTheDatabaseIsThere());
    EXPECT_EQ(addLocation("WEST"), 2);

    EXPECT_FALSE(suite::createCompany((folder / "missing").string()));
}

}  // namespace
}  // namespace krv::test
