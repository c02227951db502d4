/*
 * Routes the SQLite driver's own allocations to an allocator the program supplies. Each hook
 * forwards to the matching function of the stored DriverAllocator, and routeDriverMemory()
 * installs the hooks through sqlite3_config.
 */
#include "platform/runtime/data/driver_memory.h"

#include <sqlite3.h>

namespace krv {

namespace {

// The allocator the driver's calls go to; set once, before the driver is used.
DriverAllocator routed;

void* driverMalloc(int size) { return routed.allocate(static_cast<std::size_t>(size)); }
void driverFree(void* block) { routed.release(block); }
void* driverRealloc(void* block, int size) { return routed.resize(block, static_cast<std::size_t>(size)); }
int driverSize(void* block) { return static_cast<int>(routed.sizeOf(block)); }
// Rounds each request up to a multiple of 8 before the driver allocates it; for example 13 becomes
// 16 and 16 stays 16.
int driverRoundup(int size) { return (size + 7) & ~7; }
int driverInit(void*) { return SQLITE_OK; }
void driverShutdown(void*) {}

}  // namespace

bool routeDriverMemory(const DriverAllocator& allocator) {
    routed = allocator;
    static const sqlite3_mem_methods methods{driverMalloc,  driverFree, driverRealloc,  driverSize,
                                             driverRoundup, driverInit, driverShutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

}  // namespace krv
