/*
 * Creates files and folders with owner-only modes given at creation, so none of them exists for a
 * moment with the process's default mode; anything already present is left as it is.
 */
#include "platform/runtime/core/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace krv {

bool makePrivateFile(const std::string& path, std::string& error) {
    // O_EXCL makes the creation atomic, so a file is made only where nothing was.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // Anything already at the path counts as success and is left unchanged.
        if (errno == EEXIST) return true;
        error = path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

bool makePrivateFolders(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::filesystem::path folder(path);
    if (std::filesystem::is_directory(folder, ec)) return true;
    // Parents are made first, root-ward; recursion stops at a folder that exists or at a path that
    // is its own parent.
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !makePrivateFolders(folder.parent_path().string(), error))
        return false;
    // EEXIST counts as success, so a folder that appears between the test and mkdir is no error.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace krv
