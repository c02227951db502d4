#pragma once
// A database opened only to be looked at, leaving its file and the files beside it (the
// write-ahead log and the log's index) exactly as they were: SQLite's plain read-only
// opening still writes the log's index, and the last connection to close folds the log
// into the database and removes both files. Looking at a database that is not ours, or at
// a company whose host stopped mid-write, must not do that.
//
//   UntouchedDatabase database(path);
//   if (database.result() != SQLITE_OK) report(database.result(), database.reason());
//   sqlite3_exec(database.db(), "PRAGMA integrity_check", ...);
#include <sqlite3.h>

#include <optional>
#include <string>

#include "platform/runtime/core/temp_folder.h"

namespace krv {

class UntouchedDatabase {
public:
    // Opens `path` (native form) read only: through the log's index, read only, when the
    // log and its index are there (other connections may be writing meanwhile); as the
    // database file alone when there is no log; and when a log lies there without its
    // index (a program stopped mid-write, its index removed since), as a private copy of
    // the two, since reading the log rebuilds its index.
    explicit UntouchedDatabase(const std::string& path);
    ~UntouchedDatabase();
    UntouchedDatabase(const UntouchedDatabase&) = delete;
    UntouchedDatabase& operator=(const UntouchedDatabase&) = delete;

    sqlite3* db() const { return db_; }
    int result() const { return result_; }
    // Why the database could not be opened: the driver's message.
    std::string reason() const;

private:
    std::optional<TempFolder> copy_;  // declared first: it goes after the connection
    sqlite3* db_ = nullptr;
    int result_ = SQLITE_OK;
    std::string copyError_;
};

}  // namespace krv
