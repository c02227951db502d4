#include "platform/runtime/data/database_check.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/internal/collations.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/layout_record.h"
#include "platform/runtime/data/internal/untouched_open.h"

namespace krv {
namespace {

// Adds to `problems` each column that the layout record names for a table and the table
// lacks, and each table it names that is gone; SQLite's result code.
int checkLayouts(sqlite3* db, std::vector<std::string>& problems) {
    const std::string table(layoutRecordTable);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                ("SELECT l.TableName, l.Columns, (SELECT group_concat(c.name, ' ') FROM "
                                 "pragma_table_info(l.TableName) c) FROM " +
                                 table + " l ORDER BY l.TableName")
                                    .c_str(),
                                -1, &stmt, nullptr);
    // A company no host of this version has opened yet has no record.
    if (rc == SQLITE_ERROR && std::string_view(sqlite3_errmsg(db)).starts_with("no such table")) return SQLITE_DONE;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(stmt, column);
            return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
        };
        const std::string name = text(0);
        const std::set<std::string> has = recordedColumns(text(2));
        if (has.empty()) {
            problems.push_back(name + ": the table is missing");
            continue;
        }
        for (const std::string& column : recordedColumns(text(1))) {
            if (has.count(column)) continue;
            std::string problem = name;
            problem.append(": the column ").append(column).append(" that its layout holds is missing");
            problems.push_back(std::move(problem));
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

int checkCompanyDatabase(std::string_view folder, std::vector<std::string>& problems) {
    problems.clear();
    const std::string path = (std::filesystem::path(folder) / databaseFileName).string();
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        setErrorText(errors::fileNotFound, errorTextFor(errors::fileNotFound) + ": no company database " + path, path);
        return errors::fileNotFound;
    }
    // Only a company's database is checked: another program's, or a file that never held a
    // company's data, is reported as such rather than found sound.
    bool company = false;
    if (const int rc = Connection::everACompany(path, company); rc != 0) return rc;
    if (!company) {
        setDriverError(SQLITE_NOTADB, "the database " + path + " holds no company's data", path);
        return errors::fileSystemError;
    }
    const UntouchedDatabase database(path);
    sqlite3* db = database.db();
    sqlite3_stmt* stmt = nullptr;
    int rc = database.result();
    if (rc == SQLITE_OK) rc = registerCollations(db);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string line = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (line != "ok") problems.push_back(line);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) rc = checkLayouts(db, problems);
    if (rc != SQLITE_DONE) {
        setDriverError(rc, database.result() != SQLITE_OK ? database.reason() : sqlite3_errmsg(db), path);
        return errors::fileSystemError;
    }
    clearError();
    return 0;
}

}  // namespace krv
