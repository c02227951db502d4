#include "platform/runtime/data/database_backup.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/session_connection.h"

namespace krv {

int backupDatabase(const std::string& target) {
    Connection* source = sessionConnection();
    if (!source) return threadError().code;
    // The copy takes what is committed now, not what an open read burst still shows.
    source->endReadBurst();
    std::string notMade;   // the copy is the owner's alone, as the database is
    if (!makePrivateFile(target, notMade)) {
        setDriverError(errno, notMade, target);
        return errors::fileSystemError;
    }
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source->handle(), "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        }
    }
    std::string message = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    sqlite3_close(copy);
    if (rc == SQLITE_OK) {
        clearError();
        return 0;
    }
    std::error_code ignored;  // the copy failed already; a leftover that cannot go is no second error
    std::filesystem::remove(target, ignored);
    setDriverError(rc, message, target);
    return errors::fileSystemError;
}

}  // namespace krv
