#include "platform/runtime/data/presence_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"

namespace krv {
namespace {

// An id as it may stand in a file name, one name per id: ASCII letters and digits kept, any
// other byte as "_" and its two hex digits ("A.B" -> "A_2EB"), so that ids that differ only
// in such bytes, "_" and the "-" between the parts included, never share a lock.
std::string fileNamePart(std::string_view id) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string part;
    for (const char c : id) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte)) {
            part += c;
        } else {
            part += '_';
            part += hexDigits[byte >> 4];
            part += hexDigits[byte & 0x0F];
        }
    }
    return part;
}

std::string lockPath(std::string_view work, std::string_view userId, std::string_view companyId) {
    return dataFolder() + "/" + std::string(work) + "-" + fileNamePart(companyId) + "-" + fileNamePart(userId) +
           ".lock";
}

// Opens the lock file, made when missing; -1 with the thread's error set.
int openLockFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) setDriverError(errno, std::strerror(errno), path);
    return descriptor;
}

}  // namespace

PresenceLock::~PresenceLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool PresenceLock::take(std::string_view work, std::string_view userId, std::string_view companyId, Mode mode) {
    if (descriptor_ >= 0) return true;
    const std::string path = lockPath(work, userId, companyId);
    const int descriptor = openLockFile(path);
    if (descriptor < 0) return false;
    if (::flock(descriptor, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        setDriverError(errno, std::strerror(errno), path);
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    return true;
}

bool presenceHeld(std::string_view work, std::string_view userId, std::string_view companyId) {
    const int descriptor = openLockFile(lockPath(work, userId, companyId));
    if (descriptor < 0) {
        clearError();
        return false;  // no lock file can be made: no session can hold it either
    }
    // Each open of the file is a lock of its own (flock), so the test never frees another's.
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);  // frees the lock it took, if it took it
    return held;
}

}  // namespace krv
