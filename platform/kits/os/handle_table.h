#pragma once
// The process's table of open file handles: each open descriptor gets a small positive
// integer that the module can keep in a 32-bit field. Numbers are not reused while the
// process runs, so a stale handle never reaches another file.
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/kits/os/windows_types.h"

namespace krv {

class HandleTable {
public:
    WinHandle add(int descriptor);
    std::optional<int> descriptor(WinHandle handle) const;
    std::optional<int> remove(WinHandle handle);  // the descriptor, to be closed by the caller

private:
    mutable std::mutex mutex_;
    std::unordered_map<WinHandle, int> open_;
    WinHandle next_ = 1;
};

HandleTable& fileHandles();

}  // namespace krv
