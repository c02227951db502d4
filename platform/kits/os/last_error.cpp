/*
 * Keeps each thread's Windows error code and turns errno values met on a path into Windows codes;
 * a missing entry becomes one code or another depending on whether its folder exists.
 */
#include "platform/kits/os/last_error.h"

#include <cerrno>
#include <filesystem>

#include "platform/kits/os/windows_types.h"

namespace krv {
namespace {
// Because the code is thread_local, one thread's failure never changes another thread's code, and
// each thread starts at success.
thread_local std::uint32_t lastError = winerror::success;
}

std::uint32_t GetLastError() { return lastError; }

void SetLastError(std::uint32_t code) { lastError = code; }

std::uint32_t windowsErrorFor(int errnoValue, const std::string& nativePath) {
    switch (errnoValue) {
        case 0: return winerror::success;
        case ENOENT: {
            std::error_code ec;
            auto folder = std::filesystem::path(nativePath).parent_path();
            // The error_code overload makes a failed check count as "not a folder". Example:
            // "/tmp/x" missing with /tmp present gives fileNotFound; "/nope/x" gives pathNotFound;
            // a bare "x" has an empty parent, which also gives pathNotFound.
            return std::filesystem::is_directory(folder, ec) ? winerror::fileNotFound : winerror::pathNotFound;
        }
        case ENOTDIR: case ENAMETOOLONG: return winerror::pathNotFound;
        case EACCES: case EPERM: case EISDIR: case EROFS: case ETXTBSY: return winerror::accessDenied;
        case EEXIST: return winerror::fileExists;
        case EMFILE: case ENFILE: return winerror::tooManyOpenFiles;
        case ENOMEM: return winerror::notEnoughMemory;
        case EBADF: return winerror::invalidHandle;
        case EINVAL: return winerror::invalidParameter;
        default: return winerror::generalFailure;
    }
}

}  // namespace krv
