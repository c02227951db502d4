#include "platform/runtime/core/left_behind.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace krv {
namespace {

// Whether the id at the start of `rest` (up to a "-" or the end) names a process that is gone.
bool ofAGoneProcess(std::string_view rest) {
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || pid <= 0 || (end != rest.data() + rest.size() && *end != '-')) return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string processOwnedName(std::string_view prefix) { return std::string(prefix) + "-" + std::to_string(::getpid()); }

void removeLeftBehind(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code failed;
    std::filesystem::directory_iterator entry(folder, failed);
    for (; !failed && entry != std::filesystem::directory_iterator(); entry.increment(failed)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        if (name.starts_with(prefix) && ofAGoneProcess(std::string_view(name).substr(prefix.size())))
            std::filesystem::remove_all(entry->path(), ignored);
    }
}

}  // namespace krv
