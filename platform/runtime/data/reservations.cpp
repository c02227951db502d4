#include "platform/runtime/data/reservations.h"

#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace krv {
namespace {

std::mutex& liveMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::uint64_t>& liveConnections() {
    static std::set<std::uint64_t> serials;
    return serials;
}

// The start time of process `pid` in clock ticks since boot (field 22 of /proc/PID/stat);
// 0 when there is no such process.
std::int64_t processStart(std::int64_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The command name in field 2 may hold blanks and parentheses: count from its end.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int n = 3; n <= 22 && fields >> field; ++n) {
        if (n == 22) return std::stoll(field);
    }
    return 0;
}

bool ownerAlive(std::int64_t pid, std::int64_t start, std::uint64_t connection) {
    if (pid == ownProcessId() && start == ownProcessStart()) {
        std::lock_guard lock(liveMutex());
        return liveConnections().count(connection) > 0;
    }
    return processStart(pid) == start;
}

void ownerAliveFunction(sqlite3_context* context, int, sqlite3_value** args) {
    const bool alive = ownerAlive(sqlite3_value_int64(args[0]), sqlite3_value_int64(args[1]),
                                  static_cast<std::uint64_t>(sqlite3_value_int64(args[2])));
    sqlite3_result_int(context, alive ? 1 : 0);
}

}  // namespace

std::string reservationTableSql() {
    return "CREATE TABLE IF NOT EXISTS " + std::string(reservationTable) +
           " (TableName TEXT NOT NULL, Number INTEGER NOT NULL, Process INTEGER NOT NULL,"
           " ProcessStart INTEGER NOT NULL, Connection INTEGER NOT NULL, Since TEXT NOT NULL,"
           " PRIMARY KEY (TableName, Number))";
}

int registerReservationFunctions(sqlite3* db) {
    // Not deterministic: the same owner may be gone on the next call.
    return sqlite3_create_function_v2(db, "krv_owner_alive", 3, SQLITE_UTF8, nullptr, &ownerAliveFunction, nullptr,
                                      nullptr, nullptr);
}

std::int64_t ownProcessId() { return static_cast<std::int64_t>(::getpid()); }

std::int64_t ownProcessStart() {
    // Read again after a fork: the child is another owner.
    static std::int64_t pid = 0, start = 0;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (pid != ownProcessId()) {
        pid = ownProcessId();
        start = processStart(pid);
    }
    return start;
}

void connectionOpened(std::uint64_t serial) {
    std::lock_guard lock(liveMutex());
    liveConnections().insert(serial);
}

void connectionClosed(std::uint64_t serial) {
    std::lock_guard lock(liveMutex());
    liveConnections().erase(serial);
}

}  // namespace krv
