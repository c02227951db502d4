#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/runtime/data/data_session.h"
#include "tests/platform/runtime/data/data_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DamagedDatabase, AFileThatIsNoDatabaseIsReportedAndLeftAlone) {
    TempDataFolder folder;
    const std::string path = folder.path() + "/company.db";
    const std::string garbage(8192, 'x');
    std::ofstream(path, std::ios::binary) << garbage;

    EXPECT_EQ(Parts.open(), errors::fileSystemError);
    EXPECT_EQ(threadError().text, "File System Error");
    EXPECT_EQ(threadError().driverCode & 0xFF, SQLITE_NOTADB);
    EXPECT_NE(threadError().driverMessage.find("not a database"), std::string::npos) << threadError().driverMessage;
    EXPECT_FALSE(Parts.isOpen());
    EXPECT_EQ(contents(path), garbage);
}

TEST(DamagedDatabase, ATableWithoutADeclaredColumnIsRefusedUntouched) {
    TempDataFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() + "/company.db").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE Parts (_Revision INTEGER, Code TEXT); INSERT INTO Parts VALUES (0, 'old')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);

    EXPECT_EQ(Parts.open(), errors::invalidRecordDeclaration);
    EXPECT_NE(threadError().text.find("RecordID"), std::string::npos) << threadError().text;
    EXPECT_FALSE(Parts.isOpen());

    sqlite3_open((folder.path() + "/company.db").c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT group_concat(Code) FROM Parts", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "old");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A table that lacks a column its layout holds is a damaged company: the file is refused,
// naming the table and the column, and nothing is added to it. A column that a newer
// declaration adds (one the company's layout record never named) is added, reading blank in
// the rows already there. A company made before the record was kept tells the two apart by
// the columns' places: a newer declaration adds fields at its end only.
TEST(DamagedDatabase, ALostColumnIsRefusedAndANewOneAdded) {
    struct Case {
        const char* what;
        const char* column;  // dropped from the table
        const char* record;  // then run on the layout record
        bool lost;
    };
    for (const Case& c : {
             Case{"a column within the table", "Weight", "", true},
             Case{"the table's last column", "Active", "", true},
             Case{"a column within the table, no record kept", "Weight", "DELETE FROM _Layouts", true},
             Case{"the last column, no record kept: a newer declaration adds it", "Active", "DELETE FROM _Layouts",
                  false},
             Case{"a column the record never named: a newer declaration adds it", "Active",
                  "UPDATE _Layouts SET Columns = trim(replace(' ' || Columns || ' ', ' Active ', ' ')) WHERE TableName "
                  "= 'Parts'",
                  false},
         }) {
        SCOPED_TRACE(c.what);
        TempDataFolder folder;
        ASSERT_EQ(Parts.open(), 0) << threadError().text;
        fillPart(PRT, {"A1", "Anchor", "3.50", 82000, 3});
        PRT.Active = 1;
        ASSERT_EQ(Parts.add(), 0) << threadError().text;
        EXPECT_EQ(Parts.close(), 0);
        closeSessionConnections();
        runSql(folder, std::string("ALTER TABLE Parts DROP COLUMN ") + c.column + ";" + c.record);
        const auto columns = [&] {
            std::string names;
            sqlite3* db = nullptr;
            sqlite3_open((folder.path() + "/company.db").c_str(), &db);
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT group_concat(name, ' ') FROM pragma_table_info('Parts')", -1, &stmt,
                               nullptr);
            if (sqlite3_step(stmt) == SQLITE_ROW) names = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
            sqlite3_close(db);
            return names;
        };
        const std::string before = columns();

        if (c.lost) {
            EXPECT_EQ(Parts.open(), errors::invalidRecordDeclaration);
            const std::string said = threadError().text;
            EXPECT_NE(said.find("the table Parts lacks the column " + std::string(c.column)), std::string::npos)
                << said;
            EXPECT_EQ(threadError().fileName, "Parts");
            EXPECT_FALSE(Parts.isOpen());
            closeSessionConnections();
            EXPECT_EQ(columns(), before) << "nothing is added";
        } else {
            ASSERT_EQ(Parts.open(), 0) << threadError().text;
            ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0) << threadError().text;
            EXPECT_EQ(PRT.Name.clipped(), "Anchor");
            EXPECT_EQ(PRT.Active.value, 0);
            EXPECT_EQ(Parts.close(), 0);
            closeSessionConnections();
            EXPECT_EQ(columns(), before + " Active");
            // Once added, the column is the company's: losing it again is damage.
            runSql(folder, "ALTER TABLE Parts DROP COLUMN Active");
            EXPECT_EQ(Parts.open(), errors::invalidRecordDeclaration);
            closeSessionConnections();
        }
    }
}

}  // namespace
}  // namespace krv::test
