/*
 * Reads, writes and sizes files named by module paths through POSIX calls, and turns errno into
 * the thread's error codes. Each call opens its own descriptor, and Descriptor closes it on every
 * return path.
 */
#include "platform/runtime/data/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

// ENOENT and ENOTDIR map to fileNotFound; EACCES, EPERM and EROFS map to accessDenied; any other
// errno gives fileSystemError with strerror's text.
int reportErrno(int err, const std::string& path) {
    if (err == ENOENT || err == ENOTDIR) {
        setError(errors::fileNotFound, path);
        return errors::fileNotFound;
    }
    if (err == EACCES || err == EPERM || err == EROFS) {
        setError(errors::accessDenied, path);
        return errors::accessDenied;
    }
    setDriverError(err, std::strerror(err), path);
    return errors::fileSystemError;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

int readBytes(std::string_view modulePath, std::uint64_t position, void* out, std::size_t size, std::size_t* read) {
    const std::string path = nativePath(modulePath);
    // Zeroed first, so a failed open reports that no bytes were read.
    if (read) *read = 0;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return reportErrno(errno, path);
    std::size_t done = 0;
    while (done < size) {
        // pread does not move the file offset, so `position + done` carries on after a partial
        // read. EINTR retries the read, and 0 means end of file.
        ssize_t n = ::pread(fd.get(), static_cast<char*>(out) + done, size - done, static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return reportErrno(errno, path);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (read) *read = done;
    // A short read still reports its count: asking for 100 bytes at 950 in a 1000-byte file sets
    // *read to 50 and returns recordNotAvailable.
    if (done < size) {
        setError(errors::recordNotAvailable, path);
        return errors::recordNotAvailable;
    }
    clearError();
    return 0;
}

int writeBytes(std::string_view modulePath, std::uint64_t position, const void* data, std::size_t size, bool create) {
    const std::string path = nativePath(modulePath);
    // O_CREAT is added only when `create` is set, with mode 0644 as the umask allows. There is no
    // truncation, so bytes past the written range stay as they were.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0644));
    if (fd.get() < 0) return reportErrno(errno, path);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd.get(), static_cast<const char*>(data) + done, size - done,
                             static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return reportErrno(errno, path);
        // pwrite may write fewer bytes than asked; the loop writes the rest.
        done += static_cast<std::size_t>(n);
    }
    clearError();
    return 0;
}

long long fileBytes(std::string_view modulePath) {
    const std::string path = nativePath(modulePath);
    struct stat info {};
    // A failed stat returns -1 with the thread's error set, and success clears the error.
    if (::stat(path.c_str(), &info) != 0) {
        reportErrno(errno, path);
        return -1;
    }
    clearError();
    return static_cast<long long>(info.st_size);
}

}  // namespace krv
