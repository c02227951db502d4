#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/platform/runtime/data/data_fixture.h"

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

}  // namespace
}  // namespace krv::test
