/*
 * Counts committed writes per table in a map keyed by upper(table) under a mutex, and all writes
 * in an atomic total read without it.
 */
#include "platform/runtime/core/table_writes.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/runtime/core/fixed_string.h"

namespace krv {
namespace {

std::mutex countsMutex;
std::map<std::string, std::uint64_t>& counts() {
    static std::map<std::string, std::uint64_t> byTable;
    return byTable;
}
std::atomic<std::uint64_t> total{0};

}  // namespace

void noteTableWritten(std::string_view table) {
    {
        std::lock_guard lock(countsMutex);
        ++counts()[upper(table)];
    }
    // The total rises after the lock is released, so it may briefly trail the per-table counts.
    ++total;
}

std::uint64_t tableWrites(std::string_view table) {
    std::lock_guard lock(countsMutex);
    auto found = counts().find(upper(table));
    // A table never written reads 0, and find adds no entry for it.
    return found == counts().end() ? 0 : found->second;
}

std::uint64_t allTableWrites() { return total.load(); }

}  // namespace krv
