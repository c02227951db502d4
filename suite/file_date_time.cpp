// GETFILEDATE and GETFILETIME: a file's modification moment in local time, as the runtime's
// date and time numbers.
#include <sys/stat.h>

#include <ctime>
#include <optional>

#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/paths.h"
#include "suite/krvdata.h"

namespace {

std::optional<std::tm> modified(std::string_view path) {
    struct stat info {};
    if (krv::clip(path).empty() || stat(krv::nativePath(path).c_str(), &info) != 0) return std::nullopt;
    std::tm local{};
    if (!localtime_r(&info.st_mtim.tv_sec, &local)) return std::nullopt;
    return local;
}

}  // namespace

std::int32_t GETFILEDATE(std::string_view path, std::uint8_t /*flag*/) {
    std::optional<std::tm> at = modified(path);
    if (!at) return 0;
    return static_cast<std::int32_t>(krv::dateFromCivil(at->tm_year + 1900, at->tm_mon + 1, at->tm_mday));
}

std::int32_t GETFILETIME(std::string_view path, std::uint8_t /*flag*/) {
    std::optional<std::tm> at = modified(path);
    if (!at) return 0;
    return static_cast<std::int32_t>(krv::timeFromClock(at->tm_hour, at->tm_min, at->tm_sec));
}
