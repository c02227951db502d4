#include "platform/runtime/data/database_check.h"

#include <sqlite3.h>

#include <algorithm>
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

// Whether SQLite's `code` (extended or primary) says the file is damaged.
bool damage(int code) { return (code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB; }

// The text of column `column` of the row `stmt` is on.
std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* value = sqlite3_column_text(stmt, column);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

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
        const std::string name = columnText(stmt, 0);
        const std::set<std::string> has = recordedColumns(columnText(stmt, 2));
        if (has.empty()) {
            problems.push_back(name + ": the table is missing");
            continue;
        }
        for (const std::string& column : recordedColumns(columnText(stmt, 1))) {
            if (has.count(column)) continue;
            std::string problem = name;
            problem.append(": the column ").append(column).append(" that its layout holds is missing");
            problems.push_back(std::move(problem));
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Adds what SQLite's integrity check of `table` (with its indexes) finds to `problems`, each
// line naming the table; a check that cannot go on says why.
void checkTable(sqlite3* db, const std::string& table, std::vector<std::string>& problems) {
    std::string quoted = "'";
    for (const char c : table) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, ("PRAGMA integrity_check(" + quoted + "')").c_str(), -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string found = columnText(stmt, 0);
        if (found == "ok") continue;
        // One row may hold several lines, the first saying which database they are of.
        for (std::size_t at = 0; at < found.size();) {
            const std::size_t end = std::min(found.find('\n', at), found.size());
            const std::string_view line = std::string_view(found).substr(at, end - at);
            if (!line.empty() && !line.starts_with("*** in database "))
                problems.push_back(std::string(table).append(": ").append(line));
            at = end + 1;
        }
    }
    if (rc != SQLITE_DONE) problems.push_back(table + ": " + sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
}

// After a whole check that found damage or could not go on: each table checked on its own,
// so that the problems name the tables they are in (or say that the list of tables itself
// cannot be read).
void checkEachTable(sqlite3* db, std::vector<std::string>& problems) {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> tables;
    int rc =
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        tables.push_back(columnText(stmt, 0));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        problems.push_back(std::string("the list of the company's tables: ") + sqlite3_errmsg(db));
        return;
    }
    for (const std::string& table : tables) checkTable(db, table, problems);
}

// A company whose writer stopped mid-write with a rollback journal beside it: SQLite must
// roll the journal back before anything can be read, which a check that only looks never does.
constexpr const char* journalWaiting =
    "a journal of a write that was cut off is waiting to be rolled back; opening the company (starting the host on "
    "it) rolls it back, and the check can look at it then";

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
    // company's data, is reported as such rather than found sound. One too damaged to tell is
    // checked as a company's, so that the damage is told.
    bool company = false;
    if (const int rc = Connection::everACompany(path, company); rc != 0) {
        if (threadError().driverCode == SQLITE_READONLY_ROLLBACK) {
            problems.emplace_back(std::string(databaseFileName) + ": " + journalWaiting);
            clearError();
            return 0;
        }
        if ((threadError().driverCode & 0xFF) != SQLITE_CORRUPT) return rc;
        company = true;
    }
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
        const std::string line = columnText(stmt, 0);
        if (line != "ok") problems.push_back(line);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    // Damage is told by the tables it is in; what the whole check found outside every table
    // (pages no table uses) is told as it found it, and a check that damage stopped says so.
    const bool stoppedByDamage = rc != SQLITE_DONE && db && damage(sqlite3_extended_errcode(db));
    if (stoppedByDamage || !problems.empty()) {
        const std::string stopped = stoppedByDamage ? sqlite3_errmsg(db) : "";
        std::vector<std::string> byTable;
        checkEachTable(db, byTable);
        if (!byTable.empty()) problems = std::move(byTable);
        if (problems.empty()) problems.push_back(std::string(databaseFileName) + ": " + stopped);
        rc = SQLITE_DONE;
    }
    if (rc == SQLITE_DONE) rc = checkLayouts(db, problems);
    if (rc != SQLITE_DONE && damage(sqlite3_extended_errcode(db))) {
        // Damage the tables' checks have told already is not told again.
        if (problems.empty()) problems.push_back(std::string(layoutRecordTable) + ": " + sqlite3_errmsg(db));
        rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE) {
        setDriverError(rc, database.result() != SQLITE_OK ? database.reason() : sqlite3_errmsg(db), path);
        return errors::fileSystemError;
    }
    clearError();
    return 0;
}

}  // namespace krv
