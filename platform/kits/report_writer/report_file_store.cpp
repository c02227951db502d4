// Saves of report files that take turns per folder and refuse to overwrite another's change.
#include "platform/kits/report_writer/report_file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/kits/report_writer/report_file.h"
#include "platform/kits/report_writer/report_file_name.h"
#include "platform/runtime/report/metafile/file_output.h"

namespace krv::reportwriter {

namespace {

// The lock on a folder's report files, held while it lives.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) {
            error_ = std::string("cannot open the report folder: ") + std::strerror(errno);
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = std::string("cannot lock the report folder: ") + std::strerror(errno);
            return;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Empty when the folder is locked.
    const std::string& error() const { return error_; }

private:
    int fd_;
    std::string error_;
};

// What the file holds now, nullopt when there is no such file. A file larger than a report
// file is read only so far: it differs from any text a designer read.
std::optional<std::string> contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kMaxReportFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// "Items.krvrpt.a1B2c3": the temporary of a save of "Items.krvrpt".
bool isTemporaryName(const std::string& name) {
    constexpr std::size_t suffix = 7;  // "." and six letters or digits
    if (name.size() <= suffix || name[name.size() - suffix] != '.') return false;
    for (std::size_t i = name.size() - suffix + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return isReportFileName(std::string_view(name).substr(0, name.size() - suffix));
}

// What the files of `file`'s folder take, but `file` itself, which a save replaces.
std::uint64_t bytesBeside(const std::filesystem::path& file) {
    std::uint64_t total = 0;
    std::error_code failed;
    const std::filesystem::path folder = file.parent_path();
    std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, failed);
    for (; !failed && entry != std::filesystem::directory_iterator(); entry.increment(failed)) {
        std::error_code unreadable;
        if (entry->path().filename() == file.filename() || !entry->is_regular_file(unreadable)) continue;
        const std::uintmax_t size = entry->file_size(unreadable);
        if (!unreadable) total += size;
    }
    return total;
}

}  // namespace

StoreResult storeReportFile(const std::filesystem::path& file, std::string_view text,
                            const std::optional<std::string>& expected, std::optional<std::string>& now,
                            std::string& error, std::uint64_t folderLimit) {
    FolderLock lock(file.parent_path());
    if (!lock.error().empty()) {
        error = lock.error();
        return StoreResult::Failed;
    }
    if (bytesBeside(file) + text.size() > folderLimit) {
        error = "the report folder would take more than its " + std::to_string(folderLimit >> 20) +
                " MB; delete report files it no longer needs, or raise ReportFolderMB= in section [Limits] of "
                "ReportWriter.ini";
        return StoreResult::Failed;
    }
    if (expected) {
        now = contentOf(file);
        if (now && *now != *expected) return StoreResult::Changed;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return metafile::writeFileAtomically(file, {bytes, text.size()}, error) ? StoreResult::Saved : StoreResult::Failed;
}

void removeLeftTemporaries(const std::filesystem::path& folder) {
    FolderLock lock(folder);
    if (!lock.error().empty()) return;  // a folder that cannot be locked is left as it is
    // A folder or a file that cannot be read or removed is left as it is: the temporaries
    // are only clutter, and the designer goes on without them.
    std::error_code failed;
    std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, failed);
    for (; !failed && entry != std::filesystem::directory_iterator(); entry.increment(failed)) {
        std::error_code unreadable;
        if (entry->is_regular_file(unreadable) && !entry->is_symlink(unreadable) &&
            isTemporaryName(entry->path().filename().string()))
            std::filesystem::remove(entry->path(), unreadable);
    }
}

}  // namespace krv::reportwriter
