/*
 * Stores byte blobs by number in an SQLite table on the thread's session connection. Every put or
 * get first runs CREATE TABLE IF NOT EXISTS and then a cached statement, whose bindings are reset
 * after the step so the next call can reuse it. Results reach the caller as an error code, with
 * the thread's error set to match.
 */
#include "platform/runtime/data/blob_store.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/session_connection.h"

namespace krv {
namespace {

bool plainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && c != '_' && !(c >= '0' && c <= '9')) return false;
    }
    // The name is pasted into SQL text, so only identifier characters are accepted, and a leading
    // digit is refused.
    return !(name[0] >= '0' && name[0] <= '9');
}

// Steps a cached statement once and makes it ready for its next use.
int stepOnce(Connection& connection, sqlite3_stmt* statement) {
    connection.beforeStep(statement);
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

// The thread's connection with `table` in place; null with the error set.
Connection* blobConnection(const std::string& table) {
    Connection* connection = sessionConnection();
    if (!connection) return nullptr;
    sqlite3_stmt* create = connection->statement(
        "CREATE TABLE IF NOT EXISTS " + table + " (RecordID INTEGER PRIMARY KEY, Bytes BLOB NOT NULL)", table);
    if (!create) return nullptr;
    // A failed create is reported with the table name and gives null, which put and get turn into
    // the thread's error code.
    if (int rc = stepOnce(*connection, create); rc != SQLITE_DONE) {
        connection->report(rc, table);
        return nullptr;
    }
    return connection;
}

}  // namespace

BlobStore::BlobStore(std::string_view table) : table_(table) {
    if (!plainName(table_)) throw std::invalid_argument("BlobStore: not a plain table name: " + table_);
}

int BlobStore::put(std::int64_t id, std::string_view bytes) {
    Connection* connection = blobConnection(table_);
    if (!connection) return threadError().code;
    sqlite3_stmt* put =
        connection->statement("INSERT OR REPLACE INTO " + table_ + " (RecordID, Bytes) VALUES (?1, ?2)", table_);
    if (!put) return threadError().code;
    sqlite3_bind_int64(put, 1, id);
    // SQLITE_TRANSIENT makes SQLite take its own copy, since `bytes` may not outlive the call.
    sqlite3_bind_blob64(put, 2, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    if (int rc = stepOnce(*connection, put); rc != SQLITE_DONE) return connection->report(rc, table_);
    connection->noteChange();
    clearError();
    return 0;
}

int BlobStore::get(std::int64_t id, std::string& bytes) {
    Connection* connection = blobConnection(table_);
    if (!connection) return threadError().code;
    sqlite3_stmt* get = connection->statement("SELECT Bytes FROM " + table_ + " WHERE RecordID = ?1", table_);
    if (!get) return threadError().code;
    // Stepped by hand rather than with stepOnce, because the blob must be copied before the reset
    // invalidates it.
    connection->beforeStep(get);
    sqlite3_bind_int64(get, 1, id);
    int rc = sqlite3_step(get);
    int code = 0;
    if (rc == SQLITE_ROW) {
        const char* data = static_cast<const char*>(sqlite3_column_blob(get, 0));
        // SQLite gives a null pointer for an empty blob, so an empty string is taken with length
        // 0.
        bytes.assign(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(get, 0)));
        clearError();
    } else if (rc == SQLITE_DONE) {
        // With no row, `bytes` is left untouched and the code is 35.
        setError(code = errors::recordNotFound, table_);
    } else {
        code = connection->report(rc, table_);
    }
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return code;
}

}  // namespace krv
