/*
 * Checks with lstat that a path itself names a regular file with one link, opens it without
 * following links, and confirms through fstat that the descriptor is the same file (same device
 * and inode) and still plain. Only then does it read the file in 64 KB chunks, holding to the byte
 * limit both before and while reading.
 */
#include "platform/runtime/core/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace krv {
namespace {

// A link count of 1 rules out hard links; lstat elsewhere rules out symbolic links.
bool plain(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_nlink == 1; }

}  // namespace

bool isPlainFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && plain(info);
}

bool readPlainFile(const std::filesystem::path& path, std::size_t limit, std::string& text, std::string& error) {
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
        error = "File Not Found";
        return false;
    }
    if (!plain(named)) {
        error = "it is not a plain file of its folder (a link or a second name of another file)";
        return false;
    }
    // O_NOFOLLOW fails if the name has become a link since lstat, and O_NONBLOCK keeps open from
    // waiting if the name now names something such as a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat opened {};
    // Matching device and inode catches a file swapped in between lstat and open.
    if (fd < 0 || ::fstat(fd, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino ||
        !plain(opened)) {
        if (fd >= 0) ::close(fd);
        error = "the file changed while it was opened";
        return false;
    }
    if (static_cast<std::size_t>(opened.st_size) > limit) {
        ::close(fd);
        error = "the file is larger than " + std::to_string(limit / 1024) + " KB";
        return false;
    }
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        // A read cut off by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        // The limit is also checked while reading, since the file may grow after fstat.
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            error = n < 0 ? "Access Denied" : "the file is larger than " + std::to_string(limit / 1024) + " KB";
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    text = std::move(bytes);
    return true;
}

}  // namespace krv
