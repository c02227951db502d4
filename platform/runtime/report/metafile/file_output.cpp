/*
 * Writes or moves finished files into place so the target is only ever replaced whole.
 * writeFileAtomically writes into a fresh file made by mkstemp next to the target, makes it
 * readable by others, then renames it over the target. moveFileInto renames directly, and across
 * file systems copies to a ".part" file beside the target and renames that instead. Both first ask
 * roomForSessionFile whether the bytes fit, and every error message names only the file.
 */
#include "platform/runtime/report/metafile/file_output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "platform/runtime/core/session_files.h"

namespace krv::metafile {

namespace {

// A message names the file only: its folder may be the host's, which a person using the
// system from a browser is not shown.
std::string shown(const std::filesystem::path& file) { return file.filename().string(); }

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    // The room check comes before anything touches the disk, so a refused file leaves no temporary
    // file behind.
    if (!roomForSessionFile(path.string(), static_cast<std::int64_t>(bytes.size()), error)) return false;
    // mkstemp replaces the six X's and creates the file exclusively in the target's own folder, so
    // the final rename stays within one file system.
    std::string pattern = path.string() + ".XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot create a file beside " + shown(path) + ": " + std::strerror(errno);
        return false;
    }
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        // A write interrupted by a signal before writing anything is retried; a short write just
        // loops for the remainder.
        if (written < 0 && errno == EINTR) continue;
        // Zero bytes written is treated as a failure too, since the loop would otherwise never
        // end.
        if (written <= 0) {
            error = "cannot write " + shown(path) + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(pattern.c_str());
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // mkstemp creates the file 0600. It is widened to 0644, but only after a successful close does
    // the rename happen, because delayed write errors can surface at close.
    bool shared = ::fchmod(fd, 0644) == 0;
    if (::close(fd) != 0 || !shared) {
        error = "cannot finish " + shown(path) + ": " + std::strerror(errno);
        ::unlink(pattern.c_str());
        return false;
    }
    // rename replaces an existing target in one step, so readers see either the old file or the
    // whole new one.
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        error = "cannot write " + shown(path) + ": " + std::strerror(errno);
        ::unlink(pattern.c_str());
        return false;
    }
    return true;
}

bool moveFileInto(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    // A file moved within one folder adds nothing to it.
    std::error_code unknown;  // a file that cannot be measured is refused by the move itself
    const std::uintmax_t size = std::filesystem::file_size(from, unknown);
    if (!unknown && from.parent_path() != to.parent_path() &&
        !roomForSessionFile(to.string(), static_cast<std::int64_t>(size), error))
        return false;
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    // EXDEV means the two paths are on different file systems, the only case handled by copying.
    if (errno != EXDEV) {
        error = "cannot write " + shown(to) + ": " + std::strerror(errno);
        return false;
    }
    std::filesystem::path beside = to;
    beside += ".part";
    std::error_code failed;
    std::filesystem::copy_file(from, beside, std::filesystem::copy_options::overwrite_existing, failed);
    if (!failed) std::filesystem::rename(beside, to, failed);
    if (failed) {
        error = "cannot write " + shown(to) + ": " + failed.message();
        // Reusing `failed` here drops the remove's own result; the message already set is kept.
        std::filesystem::remove(beside, failed);
        return false;
    }
    // The source is removed only after the target is complete. A failure to remove it is ignored
    // and the move still counts as done.
    std::filesystem::remove(from, failed);
    return true;
}

}  // namespace krv::metafile
