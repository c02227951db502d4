#pragma once
// The database driver's memory through an allocator of the program's own, so that a host can
// count what each of its threads takes, the driver's page caches included. Only before the
// driver has been used in the process.
//
//     const DriverAllocator counted{countedAllocate, countedRelease, countedResize, countedSize};
//     if (!routeDriverMemory(counted)) ...   // too late: the driver keeps its own allocator
#include <cstddef>

namespace krv {

struct DriverAllocator {
    void* (*allocate)(std::size_t size);  // null when refused
    void (*release)(void* block);
    void* (*resize)(void* block, std::size_t size);  // null when refused, `block` then kept
    std::size_t (*sizeOf)(void* block);              // what `block` was allocated or resized to
};

// False when the driver can no longer take another allocator.
[[nodiscard]] bool routeDriverMemory(const DriverAllocator& allocator);

}  // namespace krv
