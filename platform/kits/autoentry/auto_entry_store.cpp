/*
 * Keeps typed values in an SQLite table keyed by section, control, filter and value. Each remember
 * or completions call opens its own connection and closes it when the call ends. Text is
 * Windows-1252 in memory and bound and read as UTF-8. A single counter in last_used orders entries
 * by recency. One mutex guards the settings and each whole database operation, while error text is
 * per thread.
 */
#include "platform/kits/autoentry/auto_entry_store.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"

namespace krv {

// One connection for one operation; closed when the operation ends.
struct AutoEntryStore::Database {
    // Owns the connection; sqlite3_close accepts null, so a failed open still cleans up.
    sqlite3* handle = nullptr;
    ~Database() { sqlite3_close(handle); }
};

namespace {

// Per thread, so one thread's failure text is not overwritten by another thread's success.
thread_local std::string lastErrorText;

// section and control compare without letter case; filter and value compare exactly, so values
// that differ only in case are kept as separate rows.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " section TEXT NOT NULL COLLATE NOCASE, control TEXT NOT NULL COLLATE NOCASE,"
    " filter TEXT NOT NULL, value TEXT NOT NULL, last_used INTEGER NOT NULL,"
    " PRIMARY KEY (section, control, filter, value))";

class Statement {
public:
    // A failed prepare leaves statement_ null, which ready() reports; sqlite3_finalize accepts
    // null.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ready() const { return statement_ != nullptr; }
    void bindKey(const AutoEntryKey& key) {
        bind(1, key.section);
        bind(2, key.control);
        bind(3, key.filter);
    }
    void bind(int index, const std::string& windowsText) {
        // SQLITE_TRANSIENT makes SQLite copy the text, needed because utf8 is destroyed when this
        // call returns.
        std::string utf8 = windows1252::toUtf8(windowsText);
        sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(statement_); }
    std::string column(int index) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        // A NULL column reads as empty text.
        return windows1252::fromUtf8(text == nullptr ? "" : text).bytes;
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

void AutoEntryStore::setDataFile(std::string_view dataFile) {
    std::lock_guard lock(mutex_);
    dataFile_ = clip(dataFile);
}

std::string AutoEntryStore::dataFile() const {
    std::lock_guard lock(mutex_);
    return dataFile_;
}

void AutoEntryStore::setOn(bool on) {
    std::lock_guard lock(mutex_);
    on_ = on;
}

bool AutoEntryStore::on() const {
    std::lock_guard lock(mutex_);
    return on_;
}

std::string AutoEntryStore::errorText() const { return lastErrorText; }

// Called with mutex_ held, and sets the thread's error text either way. Creates the file and table
// if missing; the two-second busy timeout lets a statement wait on another connection's lock
// instead of failing at once.
bool AutoEntryStore::open(Database& database) {
    if (dataFile_.empty()) {
        lastErrorText = "The auto-entry data file is not set.";
        return false;
    }
    std::string native = nativePath(dataFile_);
    int rc = sqlite3_open_v2(native.c_str(), &database.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(database.handle, 2000);
        rc = sqlite3_exec(database.handle, schema, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // When opening left no handle, the message comes from the result code.
        lastErrorText = dataFile_ + ": " + (database.handle != nullptr ? sqlite3_errmsg(database.handle) : sqlite3_errstr(rc));
        return false;
    }
    lastErrorText.clear();
    return true;
}

bool AutoEntryStore::remember(const AutoEntryKey& key, std::string_view value) {
    std::string clipped = clip(value);
    std::lock_guard lock(mutex_);
    // A switched-off kit or a blank value counts as success without touching the file.
    if (!on_ || clipped.empty()) return true;
    Database database;
    if (!open(database)) return false;
    // The new last_used is one above the table's maximum, so the newest value sorts first. A value
    // already kept takes that number instead of getting a second row: with maximum 7, it gets 8.
    Statement insert(database.handle,
                     "INSERT INTO entries (section, control, filter, value, last_used)"
                     " VALUES (?1, ?2, ?3, ?4, (SELECT IFNULL(MAX(last_used), 0) + 1 FROM entries))"
                     " ON CONFLICT DO UPDATE SET last_used = excluded.last_used");
    if (insert.ready()) {
        insert.bindKey(key);
        insert.bind(4, clipped);
        if (insert.step() == SQLITE_DONE) return true;
    }
    lastErrorText = dataFile_ + ": " + sqlite3_errmsg(database.handle);
    return false;
}

std::vector<std::string> AutoEntryStore::completions(const AutoEntryKey& key, std::string_view typed) {
    std::vector<std::string> found;
    std::string prefix = upper(clip(typed));
    std::lock_guard lock(mutex_);
    if (!on_ || prefix.empty()) return found;
    std::error_code ec;
    // A missing file means nothing was kept yet, and checking first avoids creating it just to
    // read. An unset data file goes on to open, which records the error.
    if (!dataFile_.empty() && !std::filesystem::exists(nativePath(dataFile_), ec)) return found;  // nothing kept yet
    Database database;
    if (!open(database)) return found;
    Statement select(database.handle,
                     "SELECT value FROM entries WHERE section = ?1 AND control = ?2 AND filter = ?3"
                     " ORDER BY last_used DESC");
    if (!select.ready()) {
        lastErrorText = dataFile_ + ": " + sqlite3_errmsg(database.handle);
        return found;
    }
    select.bindKey(key);
    // Prefix matching happens here after upper-casing both sides rather than in SQL, so typed "ab"
    // matches a kept "Abbey".
    while (select.step() == SQLITE_ROW) {
        std::string value = select.column(0);
        if (upper(value).starts_with(prefix)) found.push_back(std::move(value));
    }
    return found;
}

AutoEntryStore& autoEntryStore() {
    static AutoEntryStore store;
    return store;
}

}  // namespace krv
