/*
 * Keeps the list of offers behind one mutex and looks at each file only through lstat and stat
 * before copying it whole into a private temporary folder. An offer passes refused, is read, and
 * is matched against earlier offers by file identity, size and content hash. It then asks
 * roomLocked for space, which drops the oldest offers until the copies and the session folder fit
 * the budget. Only after that does keep write the copy, and refused record that copy's identity.
 * find checks that identity again, so a copy swapped since is not served.
 */
#include "platform/web/download_registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "platform/runtime/core/plain_file.h"
#include "platform/runtime/core/reserved_file_name.h"
#include "platform/web/password_hash.h"

namespace krv::web {

namespace {

// Returns true so that refused can report a refusal in a single return statement; the text is
// stored only when the caller gave a place for it.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return true;
}

}  // namespace

DownloadRegistry::DownloadRegistry(std::vector<std::string> neverServed, std::int64_t budget, std::string sessionFolder)
    : neverServed_(std::move(neverServed)), budget_(budget), sessionFolder_(std::move(sessionFolder)) {}

// Counts each kept copy by the size recorded at its offer, without reading the temporary folder,
// then every regular file directly in the session folder; the iterator does not descend into
// subfolders.
std::int64_t DownloadRegistry::bytesOnDisk() const {
    std::int64_t bytes = 0;
    for (const Download& kept : offered_) bytes += kept.size;
    std::error_code unreadable;  // a folder not made yet holds nothing
    if (sessionFolder_.empty()) return bytes;
    for (const auto& entry : std::filesystem::directory_iterator(sessionFolder_, unreadable)) {
        std::error_code gone;
        if (entry.is_regular_file(gone)) bytes += static_cast<std::int64_t>(entry.file_size(gone));
    }
    return bytes;
}

bool DownloadRegistry::roomFor(std::int64_t bytes, std::string* error) const {
    std::lock_guard lock(mutex_);
    // Only asks and drops nothing, unlike makeRoom; budget_ >> 20 turns bytes into whole MiB, so
    // 256ll << 20 shows as 256.
    if (bytesOnDisk() + bytes <= budget_) return true;
    fail(error, "The files of this session take the " + std::to_string(budget_ >> 20) +
                    " MB its downloads may take; download what you need and sign in again to make room.");
    return false;
}

bool DownloadRegistry::makeRoom(const std::string& path, std::int64_t bytes, std::string* error) {
    std::lock_guard lock(mutex_);
    // The names dropped here go to droppedUntold_ and wait there for the next offer to report
    // them; the full path is what keeps the file being written from being deleted.
    return roomLocked(std::filesystem::path(path).filename().string(), bytes, path, error, droppedUntold_);
}

bool DownloadRegistry::roomLocked(const std::string& name, std::int64_t bytes, const std::string& offering,
                                  std::string* error, std::vector<std::string>& dropped) {
    // A file larger than the whole budget cannot fit whatever is dropped.
    if (bytes > budget_) {
        fail(error, name + " is larger than the " + std::to_string(budget_ >> 20) +
                        " MB the downloads of a session may take.");
        return false;
    }
    if (bytesKept(offering) + bytes > budget_) {  // no download goes for a file that cannot be kept
        fail(error, name +
                        " cannot be kept for download: with the other files of this session it would take more "
                        "than the " +
                        std::to_string(budget_ >> 20) + " MB its downloads may take.");
        return false;
    }
    std::int64_t onDisk = bytesOnDisk();
    // Budget 256 MB, 200 MB of copies and 40 MB of folder files, 30 MB asked: 270 exceeds 256, so
    // the oldest offer, with a 50 MB copy, goes, leaving 220 + 30 = 250, and the loop stops.
    while (onDisk + bytes > budget_ && !offered_.empty()) {  // the oldest go first
        dropped.push_back(offered_.front().name);
        onDisk -= dropOldest(offering);
    }
    return true;
}

// Folder files that are the source of some offer are left out, since dropping that offer can
// delete them; `offering` is always counted, because no drop removes it.
std::int64_t DownloadRegistry::bytesKept(const std::string& offering) const {
    std::int64_t bytes = 0;
    std::error_code unreadable;  // a folder not made yet holds nothing
    if (sessionFolder_.empty()) return bytes;
    for (const auto& entry : std::filesystem::directory_iterator(sessionFolder_, unreadable)) {
        std::error_code gone;
        const std::string path = entry.path().string();
        const bool goesWithAnOffer =
            path != offering &&
            std::any_of(offered_.begin(), offered_.end(), [&](const Download& d) { return d.source == path; });
        if (!goesWithAnOffer && entry.is_regular_file(gone)) bytes += static_cast<std::int64_t>(entry.file_size(gone));
    }
    return bytes;
}

// parent_path must equal the session folder exactly, so a file in one of its subfolders, or
// anywhere else, is never removed here.
void DownloadRegistry::removeRefused(const std::string& path) const {
    const std::filesystem::path file(path);
    std::error_code gone;  // removed already
    if (!sessionFolder_.empty() && file.parent_path() == sessionFolder_) std::filesystem::remove(file, gone);
}

std::int64_t DownloadRegistry::dropOldest(const std::string& offering) {
    // Taken by value before the erase, which would otherwise leave a reference to a moved element.
    const Download oldest = offered_.front();
    offered_.erase(offered_.begin());
    std::int64_t freed = oldest.size;
    const std::filesystem::path source(oldest.source);
    const bool stillOffered =
        oldest.source == offering || std::any_of(offered_.begin(), offered_.end(),
                                                 [&](const Download& later) { return later.source == oldest.source; });
    std::error_code gone;
    if (!sessionFolder_.empty() && source.parent_path() == sessionFolder_ && !stillOffered) {
        const auto size = std::filesystem::file_size(source, gone);
        // freed grows by the source's size only when it was really removed, so the running total
        // in roomLocked keeps to what the disk holds.
        if (!gone && std::filesystem::remove(source, gone)) freed += static_cast<std::int64_t>(size);
    }
    // forget can also remove a transient source outside the session folder; bytesOnDisk never
    // counted that file, so freed does not either.
    forget(oldest, offering);
    return freed;
}

void DownloadRegistry::forget(const Download& file, const std::string& stillOffered) {
    std::error_code gone;  // removed already
    if (file.transient && file.source != stillOffered) std::filesystem::remove(file.source, gone);
    std::filesystem::remove(file.path, gone);
}

// Everything here looks at the file with lstat/stat only: opening a database file in this
// process and closing it again would drop the data runtime's locks on it.
bool DownloadRegistry::refused(const std::string& path, std::int64_t& size, FileIdentity& identity,
                               std::string* error) const {
    std::string name = std::filesystem::path(path).filename().string();
    if (reservedFileName(name)) return fail(error, (name.empty() ? std::string("That") : name) + " is hidden or holds "
                                                   "data or settings and is not offered for download.");
    struct stat info {};
    // lstat rather than stat, so a symbolic link is seen as a link and refused instead of
    // followed.
    if (::lstat(path.c_str(), &info) != 0) return fail(error, name + " does not exist.");
    if (S_ISLNK(info.st_mode)) return fail(error, name + " is a link and is not offered for download.");
    if (!S_ISREG(info.st_mode)) return fail(error, name + " is not a file.");
    // Matching by device and inode catches a forbidden file under any other path, such as a hard
    // link; a forbidden path that stat cannot reach is skipped.
    for (const std::string& never : neverServed_) {
        struct stat other {};
        if (::stat(never.c_str(), &other) == 0 && other.st_dev == info.st_dev && other.st_ino == info.st_ino) {
            return fail(error, name + " holds data or settings and is not offered for download.");
        }
    }
    // Set before the size check so that offer can tell a too-large file from the other refusals,
    // on which size stays as the caller left it.
    size = info.st_size;
    if (size > largestFile) return fail(error, name + " is too large to download.");
    // The identity is written only when the file is accepted.
    identity = {info.st_dev, info.st_ino};
    return false;
}

std::optional<std::filesystem::path> DownloadRegistry::keep(const std::string& content, std::string* error) {
    std::string why;
    // Made once and reused; when making it fails, keptFiles_ stays empty and the next offer tries
    // again.
    if (!keptFiles_) keptFiles_ = TempFolder::create("krv-offers", why);
    std::optional<std::filesystem::path> copy;
    if (keptFiles_) copy = keptFiles_->createFile("offer", "", why);
    if (copy) {
        std::ofstream out(*copy, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        // Checked after close, so a failure while flushing counts too; the partly written copy is
        // then removed.
        if (out) return copy;
        why = "it could not be written";
        std::error_code gone;  // reported below
        std::filesystem::remove(*copy, gone);
    }
    fail(error, "The file could not be kept for download: " + why + ".");
    return std::nullopt;
}

std::optional<std::string> DownloadRegistry::offer(const std::string& path, const std::string& suggestedName,
                                                   std::string* error, bool transient,
                                                   std::vector<std::string>* dropped) {
    Download file;
    if (refused(path, file.size, file.offered, error)) {
        // file.size passes largestFile only when refused got past the link and forbidden-file
        // checks, so only a plain file too large to serve is removed here.
        if (file.size > largestFile) removeRefused(path);
        return std::nullopt;
    }
    file.source = path;
    file.name = suggestedName.empty() ? std::filesystem::path(path).filename().string() : suggestedName;
    file.transient = transient;
    std::string content, why;
    // The read is capped at largestFile, and the size kept is what was read, since the file may
    // have changed after lstat.
    if (!readPlainFile(path, static_cast<std::size_t>(largestFile), content, why)) {
        fail(error, file.name + " could not be read: " + why + ".");
        return std::nullopt;
    }
    file.size = static_cast<std::int64_t>(content.size());
    file.contentHash = std::hash<std::string>{}(content);
    // Same device and inode, same size, same content hash: the same file offered again unchanged.
    auto sameOffer = [&](const Download& earlier) {
        return earlier.offered == file.offered && earlier.size == file.size && earlier.contentHash == file.contentHash;
    };
    std::lock_guard lock(mutex_);
    // Earlier transient offers go before matching, each with its copy and, unless it is this very
    // path, its source; one that matches this offer stays so that its id can be returned.
    if (transient) {
        std::erase_if(offered_, [&](const Download& earlier) {
            if (!earlier.transient || sameOffer(earlier)) return false;
            forget(earlier, path);
            return true;
        });
    }
    // A match takes the new name and transient flag and keeps its id and copy, and leaves
    // droppedUntold_ for the next new offer.
    for (Download& known : offered_) {
        if (!sameOffer(known)) continue;
        known.name = file.name;
        known.transient = transient;
        return known.id;
    }
    // The file offered from the session's folder is counted there already; its copy comes
    // on top. Those dropped to make room for the file as it was written are told with it.
    std::vector<std::string> droppedNow = std::exchange(droppedUntold_, {});
    const bool room = roomLocked(file.name, file.size, path, error, droppedNow);
    if (dropped) dropped->insert(dropped->end(), droppedNow.begin(), droppedNow.end());
    if (!room) {
        removeRefused(path);
        return std::nullopt;
    }
    std::optional<std::filesystem::path> copy = keep(content, error);
    if (!copy) return std::nullopt;
    file.path = copy->string();
    std::int64_t keptSize = 0;
    // Looked at again so that find can later tell this copy from any file put at its path.
    if (refused(file.path, keptSize, file.kept, error)) return std::nullopt;
    file.id = randomToken(16);
    offered_.push_back(file);
    return file.id;
}

std::vector<Download> DownloadRegistry::list() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller reads it without holding the lock.
    return offered_;
}

std::optional<Download> DownloadRegistry::find(const std::string& id, std::string* error) const {
    std::optional<Download> file;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(offered_.begin(), offered_.end(), [&](const Download& d) { return d.id == id; });
        if (it != offered_.end()) file = *it;
    }
    if (!file) {
        fail(error, "No such download.");
        return std::nullopt;
    }
    std::int64_t size = 0;
    FileIdentity now;
    if (refused(file->path, size, now, error)) return std::nullopt;
    // A copy replaced or recreated at the same path gets a new device or inode and is refused.
    if (now != file->kept) {
        fail(error, file->name + " has changed since it was offered.");
        return std::nullopt;
    }
    return file;
}

}  // namespace krv::web
