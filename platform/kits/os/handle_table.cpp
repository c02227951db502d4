/*
 * Maps the module's 32-bit file handles to native descriptors under one mutex, so any thread may
 * call add, descriptor and remove; fileHandles returns the single table for the whole process.
 */
#include "platform/kits/os/handle_table.h"

#include <stdexcept>

namespace krv {

WinHandle HandleTable::add(int descriptor) {
    std::lock_guard lock(mutex_);
    // The check runs before next_++, so handles run from 1 to INT32_MAX - 1 and next_ cannot
    // overflow; no handle is ever 0 or invalidHandleValue.
    if (next_ == INT32_MAX) throw std::length_error("file handle numbers used up");
    WinHandle handle = next_++;
    open_.emplace(handle, descriptor);
    return handle;
}

std::optional<int> HandleTable::descriptor(WinHandle handle) const {
    std::lock_guard lock(mutex_);
    auto found = open_.find(handle);
    if (found == open_.end()) return std::nullopt;
    return found->second;
}

std::optional<int> HandleTable::remove(WinHandle handle) {
    std::lock_guard lock(mutex_);
    auto found = open_.find(handle);
    if (found == open_.end()) return std::nullopt;
    int descriptor = found->second;
    open_.erase(found);
    return descriptor;
}

HandleTable& fileHandles() {
    // As a function-local static, the table is built on the first call and is initialised once,
    // even when several threads call at the same moment.
    static HandleTable table;
    return table;
}

}  // namespace krv
