/*
 * Translates the current folder between module and native path forms, and keeps the host's command
 * line in one string that a mutex guards, so it can be set and read on different threads.
 */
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

bool setCurrentFolder(std::string_view folder) {
    std::error_code error;
    // The error_code overload turns a failure into false instead of an exception.
    std::filesystem::current_path(nativePath(folder), error);
    return !error;
}

void setCommandLine(std::string_view text) {
    std::lock_guard lock(commandLineMutex);
    hostCommandLine = text;
}

std::string commandLine() {
    std::lock_guard lock(commandLineMutex);
    return hostCommandLine;
}

}  // namespace krv
