// The check of a company's database runs where a plain SQLite shell cannot (its keys need
// the collations), and tells a damaged key from a sound one.
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/database_check.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

class DatabaseCheck : public DataTest {
protected:
    std::string database() const { return folder.path() + "/" + std::string(databaseFileName); }

    // Runs `sql` as a plain SQLite shell would, without the collations; its result code.
    int plainShell(const char* sql) const {
        sqlite3* db = nullptr;
        int rc = sqlite3_open(database().c_str(), &db);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    }
};

TEST_F(DatabaseCheck, ASoundCompanyChecksCleanWhereAPlainShellCannotCheckIt) {
    addSampleParts();
    ASSERT_NE(plainShell("PRAGMA integrity_check"), SQLITE_OK);

    std::vector<std::string> problems{"left from before"};
    ASSERT_EQ(checkCompanyDatabase(folder.path(), problems), 0) << threadError().text;
    EXPECT_TRUE(problems.empty());
}

TEST_F(DatabaseCheck, AKeyOutOfStepWithItsRowsIsFound) {
    addSampleParts();
    closeSessionConnections();
    // The key on codes said to be in binary order while its entries lie in the module's
    // order without regard to case ("a10" before "A2" there, after it in binary order).
    ASSERT_EQ(
        plainShell("PRAGMA writable_schema = ON;"
                   " UPDATE sqlite_schema SET sql = replace(sql, 'KRVNOCASE', 'BINARY') WHERE name = 'Parts_KeyCode'"),
        SQLITE_OK);

    std::vector<std::string> problems;
    ASSERT_EQ(checkCompanyDatabase(folder.path(), problems), 0) << threadError().text;
    EXPECT_FALSE(problems.empty());
}

TEST_F(DatabaseCheck, AFolderWithoutACompanyIsReported) {
    std::vector<std::string> problems;
    EXPECT_EQ(checkCompanyDatabase(folder.path() + "/elsewhere", problems), errors::fileNotFound);
    EXPECT_NE(threadError().text.find("no company database"), std::string::npos) << threadError().text;
}

// What is not a company's database is never found sound: it is reported as not a company's.
TEST_F(DatabaseCheck, ADatabaseThatIsNotACompanysIsReportedAsSuch) {
    struct Case {
        const char* what;
        const char* sql;  // run on a new file by a plain shell; null: the file is left empty
        const char* said;
    };
    for (const Case& c :
         {Case{"another program's", "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x')",
               "another program's data"},
          Case{"tables of nobody's, no rows", "CREATE TABLE notes (text TEXT)", "another program's data"},
          Case{"a database with nothing in it", "PRAGMA user_version = 1", "no company's data"},
          Case{"an empty file", nullptr, "no company's data"}}) {
        TempFolder other("krv-other");
        const std::string path = (other.path() / databaseFileName).string();
        std::ofstream(path).close();
        if (c.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
            sqlite3_close(db);
        }
        std::vector<std::string> problems;
        EXPECT_EQ(checkCompanyDatabase(other.path().string(), problems), errors::fileSystemError) << c.what;
        EXPECT_NE(threadError().driverMessage.find(c.said), std::string::npos)
            << c.what << ": " << threadError().driverMessage;
    }
}

}  // namespace
}  // namespace krv::test
