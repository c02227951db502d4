#include "platform/runtime/data/database_check.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/internal/collations.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/untouched_open.h"

namespace krv {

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
    if (rc != SQLITE_DONE) {
        setDriverError(rc, database.result() != SQLITE_OK ? database.reason() : sqlite3_errmsg(db), path);
        return errors::fileSystemError;
    }
    clearError();
    return 0;
}

}  // namespace krv
