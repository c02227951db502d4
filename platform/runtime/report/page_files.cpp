/*
 * Creates a report's private page folder when it is first needed and writes page files with open
 * flags that refuse symbolic links. openForPage first tries an exclusive create. Only when the
 * name already exists does it reopen the file, and it keeps it only if it is an empty regular file
 * owned by the effective user. writePageFile fills the descriptor with a loop of writes and
 * unlinks the file if any write or the close fails.
 */
#include "platform/runtime/report/page_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace krv::report {
namespace {

// strerror reads errno when this is called, so it must run straight after the failing call.
std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

int openForPage(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A successful create, or any failure other than an existing name, ends here. Only EEXIST goes
    // on to the reopen.
    if (fd >= 0 || errno != EEXIST) {
        if (fd < 0) error = systemError("cannot create the page file", path);
        return fd;
    }
    fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = systemError("cannot open the page file", path);
        return -1;
    }
    struct stat info {};
    // The checks use fstat on the open descriptor, so they apply to the very file that will be
    // written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_size != 0) {
        ::close(fd);
        error = "the page file " + path + " exists already";
        return -1;
    }
    return fd;
}

}  // namespace

bool PageFolder::ensure(std::string& error) {
    if (!folder_) folder_ = TempFolder::create("krv-pages", error);
    return folder_.has_value();
}

bool writePageFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    int fd = openForPage(path, error);
    if (fd < 0) return false;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        // A write interrupted by a signal is simply retried.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = systemError("cannot write the page file", path);
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // close can report a write error that was deferred, so a failed close also fails the page.
    if (::close(fd) != 0) {
        error = systemError("cannot write the page file", path);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace krv::report
