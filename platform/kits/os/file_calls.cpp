/*
 * Provides Windows-style file calls over POSIX descriptors. Handles are entries in a shared handle
 * table that maps them to descriptors. Each call records a Windows error code through
 * SetLastError, success included, so it can be read after any call. Opening registers a new
 * descriptor, reading and sizing look one up, and closing removes it from the table before closing
 * it.
 */
#include "platform/kits/os/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/kits/os/handle_table.h"
#include "platform/kits/os/last_error.h"
#include "platform/runtime/core/paths.h"

namespace krv {
namespace {

WinHandle openRegistered(const std::string& native, int flags) {
    // O_CLOEXEC keeps the descriptor out of child processes; new files get mode 0666 less the
    // process umask.
    int fd = ::open(native.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetLastError(windowsErrorFor(errno, native));
        return invalidHandleValue;
    }
    SetLastError(winerror::success);
    return fileHandles().add(fd);
}

// With neither read nor write requested, the file opens read-only.
int accessFlags(std::uint32_t desiredAccess) {
    bool read = (desiredAccess & genericRead) != 0;
    bool write = (desiredAccess & genericWrite) != 0;
    if (read && write) return O_RDWR;
    return write ? O_WRONLY : O_RDONLY;
}

// An unknown disposition gives -1, which CreateFileA rejects before opening.
int dispositionFlags(std::uint32_t disposition) {
    switch (disposition) {
        case createNew: return O_CREAT | O_EXCL;
        case createAlways: return O_CREAT | O_TRUNC;
        case openExisting: return 0;
        case openAlways: return O_CREAT;
        case truncateExisting: return O_TRUNC;
        default: return -1;
    }
}

}  // namespace

WinHandle CreateFileA(const char* fileName, std::uint32_t desiredAccess, std::uint32_t /*shareMode*/,
                      const void* security, std::uint32_t creationDisposition,
                      std::uint32_t /*flagsAndAttributes*/, WinHandle templateFile) {
    int disposition = dispositionFlags(creationDisposition);
    bool writes = (desiredAccess & genericWrite) != 0;
    // Security attributes, a positive template handle, an unknown disposition and truncating
    // without write access fail as invalid parameters; share mode and flags are not used.
    if (fileName == nullptr || *fileName == '\0' || security != nullptr || templateFile > 0 || disposition < 0 ||
        (creationDisposition == truncateExisting && !writes)) {
        SetLastError(winerror::invalidParameter);
        return invalidHandleValue;
    }
    return openRegistered(nativePath(fileName), accessFlags(desiredAccess) | disposition);
}

bool ReadFile(WinHandle file, void* buffer, std::uint32_t bytesToRead, std::uint32_t* bytesRead,
              void* overlapped) {
    if (bytesRead != nullptr) *bytesRead = 0;
    auto fd = fileHandles().descriptor(file);
    if (!fd) {
        SetLastError(winerror::invalidHandle);
        return false;
    }
    if (overlapped != nullptr || (buffer == nullptr && bytesToRead > 0)) {
        SetLastError(winerror::invalidParameter);
        return false;
    }
    std::uint32_t done = 0;
    while (done < bytesToRead) {
        // Loops because read may return fewer bytes than asked, and retries on EINTR.
        ssize_t n = ::read(*fd, static_cast<char*>(buffer) + done, bytesToRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetLastError(windowsErrorFor(errno, {}));
            return false;
        }
        if (n == 0) break;  // end of file: success with fewer bytes
        done += static_cast<std::uint32_t>(n);
    }
    // Reading at end of file succeeds with zero bytes read.
    if (bytesRead != nullptr) *bytesRead = done;
    SetLastError(winerror::success);
    return true;
}

std::uint32_t GetFileSize(WinHandle file, std::uint32_t* sizeHigh) {
    auto fd = fileHandles().descriptor(file);
    struct stat info {};
    if (!fd || ::fstat(*fd, &info) != 0) {
        SetLastError(fd ? windowsErrorFor(errno, {}) : winerror::invalidHandle);
        return invalidFileSize;
    }
    // The size splits into 32-bit halves: 5 GiB (0x140000000) returns 0x40000000 and stores 1 in
    // sizeHigh; without sizeHigh the high half is dropped.
    auto size = static_cast<std::uint64_t>(info.st_size);
    if (sizeHigh != nullptr) *sizeHigh = static_cast<std::uint32_t>(size >> 32);
    SetLastError(winerror::success);
    return static_cast<std::uint32_t>(size);
}

bool CloseHandle(WinHandle handle) {
    // The handle leaves the table before close, so it is invalid afterwards even if close fails.
    auto fd = fileHandles().remove(handle);
    if (!fd) {
        SetLastError(winerror::invalidHandle);
        return false;
    }
    if (::close(*fd) != 0) {
        SetLastError(windowsErrorFor(errno, {}));
        return false;
    }
    SetLastError(winerror::success);
    return true;
}

WinHandle _lcreat(const char* pathName, int /*attribute*/) {
    if (pathName == nullptr || *pathName == '\0') {
        SetLastError(winerror::invalidParameter);
        return invalidHandleValue;
    }
    // Always creates or truncates, for reading and writing; the attribute is not used.
    return openRegistered(nativePath(pathName), O_RDWR | O_CREAT | O_TRUNC);
}

// 0 means success.
WinHandle _lclose(WinHandle file) { return CloseHandle(file) ? 0 : invalidHandleValue; }

}  // namespace krv
