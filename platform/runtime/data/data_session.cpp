/*
 * Keeps each thread's data session: its data folder and the connections it holds, keyed by
 * database path. sessionConnection turns the folder into its company.db path, opens a connection
 * on first use and caches it, and leaves no entry behind when the open fails. The first use
 * installs a halt hook and an input-wait hook once per process; each chains to the hook it
 * replaced and acts on the session of the thread that runs it. Connections can be lent into the
 * session and taken back out, which moves their ownership. The map size limit is one atomic value
 * shared by the whole process.
 */
#include "platform/runtime/data/data_session.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "platform/runtime/core/halt.h"
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/company_database.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/session_connection.h"

namespace krv {
namespace {

struct Session {
    std::string folder;
    std::map<std::string, std::unique_ptr<Connection>> connections;  // by database path
};

// Shared by all threads; setDatabaseMapBytes clamps it to zero or more.
std::atomic<std::int64_t> mapBytes{defaultDatabaseMapBytes};

Session& session() {
    // thread_local gives each thread its own folder and connections; they are destroyed when the
    // thread exits.
    thread_local Session s;
    return s;
}

// A halt rolls back the halting thread's transaction and closes its files, then hands on
// to the hook that was there before. A wait for input ends the waiting thread's read
// bursts, then does the same.
void installHooks() {
    // call_once makes the hooks chain a single time, even though every sessionConnection call
    // reaches here; without it each call would wrap one more layer around the hooks.
    static std::once_flag once;
    std::call_once(once, [] {
        // The shared_ptr exists before setHaltHook runs, so the new hook can capture it; the old
        // hook returned by setHaltHook is then stored into it.
        auto previous = std::make_shared<HaltHook>();
        *previous = setHaltHook([previous](int code, std::string_view message) {
            // session() is thread_local, so this closes only the halting thread's connections.
            closeSessionConnections();
            if (*previous) (*previous)(code, message);
        });
        auto previousWait = std::make_shared<InputWaitHook>();
        *previousWait = setInputWaitHook([previousWait] {
            for (auto& [path, connection] : session().connections) connection->endReadBurst();
            if (*previousWait) (*previousWait)();
        });
    });
}

// The database of a native data folder; empty with the thread's error set when there is no such folder.
std::string databasePath(const std::string& folder) {
    std::error_code ec;
    // An empty result tells callers the folder is missing; the thread's error names the folder.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        setErrorText(errors::fileNotFound, errorTextFor(errors::fileNotFound) + ": no data folder " + folder);
        return {};
    }
    return (std::filesystem::path(folder) / databaseFileName).string();
}

}  // namespace

void setDataFolder(std::string_view folder) {
    if (folder.empty()) {
        session().folder.clear();
        return;
    }
    // Made absolute once, here: every path built from the folder (its PDFs, exports, backups)
    // then names the same place whatever the process's current folder is later.
    std::error_code failed;
    // When the path cannot be made absolute, the native form is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(nativePath(folder), failed);
    session().folder = failed ? nativePath(folder) : absolute.lexically_normal().string();
    // Drops a trailing slash except for the root "/": "/data/DEMO/" becomes "/data/DEMO".
    if (session().folder.size() > 1 && session().folder.back() == '/') session().folder.pop_back();
}

const std::string& dataFolder() { return session().folder; }

int wasEverACompany(std::string_view folder, bool& company) {
    const std::string path = databasePath(nativePath(folder));
    // databasePath has already set the error that errorCode returns.
    if (path.empty()) return errorCode();
    return Connection::everACompany(path, company);
}

bool createCompanyDatabase(std::string_view folder) {
    const std::string path = databasePath(nativePath(folder));
    if (path.empty()) return false;
    // The returned connection is discarded at once; the open only serves to make or verify the
    // database.
    if (!Connection::open(path, Connection::Mode::Create)) return false;
    clearError();
    return true;
}

Connection* sessionConnection() {
    Session& s = session();
    const std::string path = databasePath(s.folder);
    if (path.empty()) return nullptr;
    installHooks();
    // operator[] inserts an empty slot, so a failed open must erase it again; a null left in the
    // map would be dereferenced by sessionTransaction.
    auto& slot = s.connections[path];
    if (!slot) slot = Connection::open(path);
    if (!slot) {
        s.connections.erase(path);
        return nullptr;
    }
    return slot.get();
}

Connection* sessionTransaction() {
    // Returns the first connection, in path order, that has a transaction open; nullptr when none
    // does.
    for (auto& [path, connection] : session().connections) {
        if (connection->inTransaction()) return connection.get();
    }
    return nullptr;
}

Connection* openSessionConnection() {
    Session& s = session();
    if (s.folder.empty()) return nullptr;
    // Only looks the connection up: it neither checks the folder nor opens anything, and it sets
    // no error.
    const auto found = s.connections.find((std::filesystem::path(s.folder) / databaseFileName).string());
    return found == s.connections.end() ? nullptr : found->second.get();
}

void lendSessionConnection(std::unique_ptr<Connection> connection) {
    installHooks();
    const std::string path = connection->path();
    // A connection already held for the same path is replaced and destroyed.
    session().connections[path] = std::move(connection);
}

std::unique_ptr<Connection> takeBackSessionConnection(Connection* connection) {
    auto& connections = session().connections;
    for (auto held = connections.begin(); held != connections.end(); ++held) {
        if (held->second.get() != connection) continue;
        std::unique_ptr<Connection> taken = std::move(held->second);
        connections.erase(held);
        // The connection's files are detached before ownership leaves the session; nullptr comes
        // back when the session does not hold `connection`.
        taken->detachFiles();
        return taken;
    }
    return nullptr;
}

void setDatabaseMapBytes(std::int64_t bytes) { mapBytes.store(std::max<std::int64_t>(bytes, 0)); }

std::int64_t databaseMapBytes() { return mapBytes.load(); }

// Clearing the map destroys every connection this thread holds.
void closeSessionConnections() { session().connections.clear(); }

}  // namespace krv
