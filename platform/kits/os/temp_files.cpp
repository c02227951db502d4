/*
 * GetTempPathA picks the temporary folder: the session folder, else the configured folder, else a
 * per-user folder under the system one. It makes sure that folder is private and reports it in
 * module form. GetTempFileNameA builds names from a folder, a prefix and a 16-bit number. When
 * asked to pick the number, it creates candidates exclusively, drawing numbers from a counter
 * shared across the process, until one is free. Both functions leave the reason for any failure in
 * GetLastError.
 */
#include "platform/kits/os/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/kits/os/last_error.h"
#include "platform/kits/os/windows_types.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/session_files.h"

namespace krv {
namespace {

// A session's temporary files go in its own folder, which goes with the session; anything
// else uses the user's temporary folder.
std::string userTempFolder() {
    if (std::string session = sessionFilesFolder(); !session.empty()) {
        std::string ignored;  // a folder that cannot be made is refused as the temporary folder next
        (void)makePrivateFolders(session, ignored);  // the session's folder is made when first used
        return session;
    }
    std::filesystem::path configured = configuredTempFolder();
    if (!configured.empty()) return configured.string();
    std::filesystem::path system = tempFolderBase();
    // An empty system folder gives an empty result, which GetTempPathA reports as pathNotFound.
    // With /tmp and uid 1000 the folder is /tmp/krv-1000.
    return system.empty() ? std::string() : (system / ("krv-" + std::to_string(::getuid()))).string();
}

// Makes sure the folder exists and belongs to this user alone.
bool preparePrivateFolder(const std::string& folder) {
    // EEXIST is accepted; whether the folder is owned and private is checked next.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        SetLastError(windowsErrorFor(errno, folder));
        return false;
    }
    struct stat info {};
    // lstat is used so that a symlink standing in for the folder fails S_ISDIR and is refused
    // instead of followed.
    if (::lstat(folder.c_str(), &info) != 0) {
        SetLastError(windowsErrorFor(errno, folder));
        return false;
    }
    // Any group or other permission bit is refused: mode 0755 leaves 0055 set, which gives
    // accessDenied.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 0077) != 0) {
        SetLastError(winerror::accessDenied);
        return false;
    }
    return true;
}

std::uint16_t nextCandidate() {
    static std::mutex mutex;
    // The counter starts at a random value so that processes sharing the folder begin at different
    // numbers. It wraps at 16 bits and skips 0, because a returned 0 means failure.
    static std::uint16_t counter = static_cast<std::uint16_t>(std::random_device{}());
    std::lock_guard lock(mutex);
    if (++counter == 0) ++counter;
    return counter;
}

}  // namespace

std::uint32_t GetTempPathA(std::uint32_t bufferLength, char* buffer) {
    std::string folder = userTempFolder();
    if (folder.empty()) {
        SetLastError(winerror::pathNotFound);
        return 0;
    }
    if (!preparePrivateFolder(folder)) return 0;
    std::string shown = modulePath(folder);
    if (shown.empty() || shown.back() != '\\') shown += '\\';
    auto length = static_cast<std::uint32_t>(shown.size());
    // The buffer must be longer than the path, to hold the NUL. For a 10-character path, a
    // bufferLength of 10 returns 11 and copies nothing; 11 copies the path and returns 10.
    if (buffer == nullptr || bufferLength <= length) return length + 1;
    std::memcpy(buffer, shown.c_str(), length + 1);
    SetLastError(winerror::success);
    return length;
}

std::uint32_t GetTempFileNameA(const char* pathName, const char* prefix, std::uint32_t unique, char* tempFileName) {
    if (pathName == nullptr || tempFileName == nullptr) {
        SetLastError(winerror::invalidParameter);
        return 0;
    }
    std::string folder = pathName;
    // A folder that already ends in '/' is kept as it is; otherwise a backslash is added, so an
    // empty folder becomes "\".
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
    std::string stem = folder + std::string(prefix == nullptr ? "" : prefix).substr(0, 3);
    auto formName = [&](std::uint32_t number) {
        char digits[8];
        // The number is masked to 16 bits and printed in unpadded uppercase hexadecimal: 42 gives
        // "2A", 0x1A2B3 gives "A2B3".
        std::snprintf(digits, sizeof digits, "%X", number & 0xFFFF);
        return stem + digits + ".TMP";
    };
    // The longest possible name uses FFFF. Checking it up front means every candidate, with its
    // NUL, fits in maxPath bytes.
    if (formName(0xFFFF).size() >= maxPath) {
        SetLastError(winerror::pathNotFound);
        return 0;
    }
    // Here the name is only formed: no file is created and no check is made that it exists.
    // 0x12345 returns 0x2345.
    if (unique != 0) {
        std::strcpy(tempFileName, formName(unique).c_str());
        SetLastError(winerror::success);
        return unique & 0xFFFF;
    }
    // The loop allows as many attempts as there are nonzero 16-bit numbers, but other threads draw
    // from the same counter, so this caller may not see every number.
    for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
        std::uint16_t number = nextCandidate();
        std::string name = formName(number);
        std::string native = nativePath(name);
        // O_EXCL makes a taken name fail with EEXIST, so only one creator claims it; O_CLOEXEC
        // keeps the descriptor out of spawned children.
        int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            std::strcpy(tempFileName, name.c_str());
            SetLastError(winerror::success);
            return number;
        }
        // Any error other than a taken name stops the search; a missing folder, for example, gives
        // pathNotFound.
        if (errno != EEXIST) {
            SetLastError(windowsErrorFor(errno, native));
            return 0;
        }
    }
    // Reached only when every attempt found an existing name.
    SetLastError(winerror::fileExists);
    return 0;
}

}  // namespace krv
