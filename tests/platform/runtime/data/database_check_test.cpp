// The check of a company's database runs where a plain SQLite shell cannot (its keys need
// the collations), and tells a damaged key from a sound one.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/database_check.h"
#include "tests/platform/runtime/data/data_fixture.h"
#include "tests/support/raw_sql.h"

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

// A table that lacks a column its layout holds is damage the check reports, by table and
// column, as it reports damage SQLite finds.
TEST_F(DatabaseCheck, AColumnATableLostIsFound) {
    addSampleParts();
    closeSessionConnections();
    runSql(folder, "ALTER TABLE Parts DROP COLUMN Weight");

    std::vector<std::string> problems;
    ASSERT_EQ(checkCompanyDatabase(folder.path(), problems), 0) << threadError().text;
    EXPECT_EQ(problems, std::vector<std::string>{"Parts: the column Weight that its layout holds is missing"});
}

// The files of a folder, each with its bytes.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The number of the database page that holds the root of `name` (a table or a key's index).
int rootPage(const std::string& database, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "'").c_str(), -1, &stmt,
                       nullptr);
    const int page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return page;
}

// A page of a table, or of one of its keys, that a disk or another program zeroed is damage
// of a company's database, not another program's database: each problem names the table.
TEST_F(DatabaseCheck, AZeroedPageIsDamageNamedByItsTable) {
    addSampleParts();
    closeSessionConnections();
    for (const char* zeroed : {"Parts", "Parts_KeyCode"}) {
        SCOPED_TRACE(zeroed);
        TempFolder damaged("krv-damaged");
        const std::filesystem::path copy = damaged.path() / databaseFileName;
        std::filesystem::copy_file(database(), copy);
        const int page = rootPage(copy.string(), zeroed);
        ASSERT_GT(page, 1);
        {
            std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(page - 1) * 4096);
            const std::string zeros(4096, '\0');
            file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
        }
        std::vector<std::string> problems;
        ASSERT_EQ(checkCompanyDatabase(damaged.path().string(), problems), 0) << threadError().driverMessage;
        ASSERT_FALSE(problems.empty());
        for (const std::string& problem : problems) EXPECT_TRUE(problem.starts_with("Parts: ")) << problem;
    }
}

// A writer stopped mid-write leaves its journal beside the database: the check says that it
// waits to be rolled back and that opening the company does it, and leaves both files as
// they were.
TEST_F(DatabaseCheck, AJournalLeftByAWriterStoppedMidWriteIsToldAsSuch) {
    addSampleParts();
    closeSessionConnections();
    TempFolder left("krv-left");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 5; BEGIN; CREATE TABLE Filler (x);"
                           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                           " INSERT INTO Filler SELECT randomblob(2000) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    for (const char* end : {"", "-journal"}) {
        const std::string name = std::string(databaseFileName) + end;
        std::filesystem::copy_file(folder.path() + "/" + name, left.path() / name);
    }
    sqlite3_close(db);  // rolls its own copy back
    const std::map<std::string, std::string> before = filesIn(left.path());

    std::vector<std::string> problems;
    ASSERT_EQ(checkCompanyDatabase(left.path().string(), problems), 0) << threadError().driverMessage;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(
        problems[0].starts_with("company.db: a journal of a write that was cut off is waiting to be rolled "
                                "back; opening the company"))
        << problems[0];
    EXPECT_TRUE(filesIn(left.path()) == before);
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
          Case{"a table with a revision column of its own",
               "CREATE TABLE songs (title TEXT, _Revision INTEGER); INSERT INTO songs VALUES ('x', 1)",
               "another program's data"},
          Case{"a table that begins as a company's table does",
               "CREATE TABLE songs (_Revision INTEGER NOT NULL DEFAULT 0, title TEXT); INSERT INTO songs (title) "
               "VALUES ('x')",
               "another program's data"},
          Case{"a record of layouts that leaves a column out",
               "CREATE TABLE _Layouts (TableName TEXT NOT NULL PRIMARY KEY, Columns TEXT NOT NULL); INSERT INTO "
               "_Layouts VALUES ('songs', 'title'); CREATE TABLE songs (_Revision INTEGER NOT NULL DEFAULT 0, "
               "title TEXT); INSERT INTO songs (title) VALUES ('x')",
               "another program's data"},
          Case{"a table of reservations of its own",
               "CREATE TABLE _Reservations (Guest TEXT, Night INTEGER); INSERT INTO _Reservations VALUES ('x', 1)",
               "another program's data"},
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

// A database whose program stopped while it had it open, as that program left it: the
// database, its write-ahead log (the rows are only there) and, when `withIndex`, the log's
// index. `sql` is run in it first.
void leftMidWrite(const std::filesystem::path& folder, const std::string& sql, bool withIndex) {
    const std::filesystem::path running = folder / "running";
    std::filesystem::create_directories(running);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((running / databaseFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; " + sql).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    for (const char* end : {"", "-wal", "-shm"}) {
        if (*end && std::string(end) == "-shm" && !withIndex) continue;
        const std::string name = std::string(databaseFileName) + end;
        std::filesystem::copy_file(running / name, folder / name);
    }
    sqlite3_close(db);
    std::filesystem::remove_all(running);
}

// The check only looks: a database that is another program's, or a company's, is left
// byte for byte as it was, its log and the log's index with it, however it was left.
TEST_F(DatabaseCheck, TheCheckLeavesEveryFileAsItFoundIt) {
    struct Case {
        const char* what;
        std::string sql;
        bool withIndex;
        int expected;
    };
    const std::string company =
        "PRAGMA application_id = 1263687246; CREATE TABLE Parts (_Revision INTEGER NOT NULL "
        "DEFAULT 0, Code TEXT); INSERT INTO Parts (Code) VALUES ('A1')";
    // Made before companies were marked: known by the record of its tables' columns.
    const std::string unmarked =
        "CREATE TABLE _Layouts (TableName TEXT NOT NULL PRIMARY KEY, Columns TEXT NOT NULL); INSERT INTO _Layouts "
        "VALUES ('Parts', 'Code _Revision'); CREATE TABLE Parts (_Revision INTEGER NOT NULL DEFAULT 0, Code TEXT); "
        "INSERT INTO Parts (Code) VALUES ('A1')";
    const std::string songs =
        "CREATE TABLE songs (title TEXT, _Revision INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO songs SELECT printf('song %d', i), 1 FROM n";
    for (const Case& c : {Case{"another program's, log and index left", songs, true, errors::fileSystemError},
                          Case{"another program's, log left without its index", songs, false, errors::fileSystemError},
                          Case{"a company's, log and index left", company, true, 0},
                          Case{"a company's, log left without its index", company, false, 0},
                          Case{"an unmarked company's, log and index left", unmarked, true, 0}}) {
        SCOPED_TRACE(c.what);
        TempFolder other("krv-other");
        leftMidWrite(other.path(), c.sql, c.withIndex);
        const std::map<std::string, std::string> before = filesIn(other.path());
        std::vector<std::string> problems;
        EXPECT_EQ(checkCompanyDatabase(other.path().string(), problems), c.expected) << threadError().driverMessage;
        EXPECT_TRUE(problems.empty());
        const std::map<std::string, std::string> after = filesIn(other.path());
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [name, bytes] : before) {
            ASSERT_TRUE(after.count(name)) << name << " was removed";
            EXPECT_TRUE(after.at(name) == bytes) << name << " changed";
        }
    }
    // Closed as its program closes it, a database in WAL mode has no log: none is made.
    TempFolder closed("krv-closed");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((closed.path() / databaseFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA journal_mode = WAL; " + songs).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::map<std::string, std::string> before = filesIn(closed.path());
    std::vector<std::string> problems;
    EXPECT_EQ(checkCompanyDatabase(closed.path().string(), problems), errors::fileSystemError);
    EXPECT_TRUE(filesIn(closed.path()) == before);
}

}  // namespace
}  // namespace krv::test
