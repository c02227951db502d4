#include "platform/runtime/data/internal/reindex_mark.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>

namespace krv {
namespace {

std::string markPath(const std::string& databasePath) { return databasePath + "-reindexing"; }

}  // namespace

ReindexMark::ReindexMark(const std::string& databasePath, std::string_view fileName) : path_(markPath(databasePath)) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    // Each opening is a lock of its own, so threads of one process exclude each other too.
    if (::flock(fd_, LOCK_EX) != 0 || ::ftruncate(fd_, 0) != 0 ||
        ::pwrite(fd_, fileName.data(), fileName.size(), 0) != static_cast<ssize_t>(fileName.size())) {
        ::close(fd_);
        fd_ = -1;
    }
}

ReindexMark::~ReindexMark() {
    if (fd_ < 0) return;
    // Emptied before it is let go: a waiter that opened it meanwhile finds no name in it.
    (void)::ftruncate(fd_, 0);
    ::unlink(path_.c_str());
    ::close(fd_);
}

std::string ReindexMark::underWay(const std::string& databasePath) {
    const int fd = ::open(markPath(databasePath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string name;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        std::array<char, 256> text{};
        const ssize_t read = ::pread(fd, text.data(), text.size(), 0);
        if (read > 0) name.assign(text.data(), static_cast<std::size_t>(read));
    }
    ::close(fd);
    return name;
}

}  // namespace krv
