/*
 * Keeps a process-wide list of library calls, guarded by one mutex. logCall appends to the list,
 * callLog returns a copy taken under the lock, and clearCallLog empties it.
 */
#include "suite/call_log.h"

#include <mutex>
#include <utility>

namespace krv::suite {
namespace {

struct Log {
    std::mutex mutex;
    std::vector<SiblingCall> calls;
};

// A function-local static, built on first use; C++ makes its initialisation thread-safe.
Log& log() {
    static Log instance;
    return instance;
}

}  // namespace

void logCall(SiblingCall call) {
    std::lock_guard lock(log().mutex);
    log().calls.push_back(std::move(call));
}

void logCall(std::string_view entry, std::string_view argument) {
    // The text form leaves errorsGiven and iniGiven false.
    logCall(SiblingCall{.entry = std::string(entry), .argument = std::string(argument)});
}

std::vector<SiblingCall> callLog() {
    std::lock_guard lock(log().mutex);
    // The copy lets the caller read the log without holding the lock.
    return log().calls;
}

void clearCallLog() {
    std::lock_guard lock(log().mutex);
    log().calls.clear();
}

}  // namespace krv::suite
