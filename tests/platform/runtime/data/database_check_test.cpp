// The check of a company's database runs where a plain SQLite shell cannot (its keys need
// the collations), and tells a damaged key from a sound one.
#include <sqlite3.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace krv::test
