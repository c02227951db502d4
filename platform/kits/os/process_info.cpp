#include "platform/kits/os/process_info.h"

#include <filesystem>
#include <mutex>

#include "platform/runtime/core/paths.h"

namespace krv {
namespace {
std::mutex commandLineMutex;
std::string hostCommandLine;
}  // namespace

std::string currentFolder() { return modulePath(std::filesystem::current_path().string()); }

void setCommandLine(std::string_view text) {
    std::lock_guard lock(commandLineMutex);
    hostCommandLine = text;
}

std::string commandLine() {
    std::lock_guard lock(commandLineMutex);
    return hostCommandLine;
}

}  // namespace krv
