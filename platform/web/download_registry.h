#pragma once
// The files one session may download: only those the system produced for it (report PDFs,
// exports, lists sent), each offered by its producer and served by an opaque id, never by a
// path. A database, a settings or users file, a hidden file or anything that is a symbolic
// link is refused when it is offered and again when it is read, and the database files are
// never opened here, so the data runtime's locks on them stay whole. Each offer keeps a copy
// of the file as it was when offered, in a private folder of its own, until the registry goes
// with its session: a later file written over the same path (a second PDF under the default
// name, the next export) is a new offer with a new id, and every earlier link still serves
// what it offered. What the session leaves on disk takes at most the registry's budget: the
// copies kept and every file in the session's own folder (the files saved there under
// whatever names, the uploads). To keep a new copy the oldest offers go first, each with its
// file in the session's folder, and whoever offered it says which went; a file of the
// session's folder refused for its size is removed at once. A file written for the session
// asks for its room before it goes into the folder (makeRoom), so that the folder never
// passes the budget. A file is served from its copy as it is sent, never read whole.
// Thread-safe.
//
//   DownloadRegistry downloads({dataFolder + "/company.db", usersFile}, 256ll << 20);
//   std::vector<std::string> dropped;
//   auto id = downloads.offer("/data/DEMO/Stock Status.pdf", "Stock Status.pdf", &error, false, &dropped);
//   if (auto file = downloads.find(*id, &error)) sendFile(file->name, file->path);
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/temp_folder.h"

namespace krv::web {

// Which file a path named when it was looked at.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct Download {
    std::string id;            // opaque, never given to another offer
    std::string name;          // the name the browser saves it under (Windows-1252, as the module names files)
    std::string path;          // native: the copy kept of the file offered
    std::string source;        // native: the file offered
    std::int64_t size = 0;
    FileIdentity kept;            // the copy, not one put there since
    FileIdentity offered;         // the file offered, with its content's hash: the same file offered
    std::size_t contentHash = 0;  // again unchanged keeps its id
    bool transient = false;  // a copy made for the browser alone (pages to print): the next one replaces it
};

class DownloadRegistry {
public:
    // `neverServed`: native paths of files that must never be offered whatever their names
    // (the company's database, the host's users and settings files). `budget`: the bytes
    // the copies kept and the files of `sessionFolder` (native; none when blank) may take
    // together.
    explicit DownloadRegistry(std::vector<std::string> neverServed, std::int64_t budget = defaultBudget,
                              std::string sessionFolder = {});

    // Offers the native file `path` under `suggestedName` (its own name when blank), keeping
    // a copy of it as it stands; the same file offered again unchanged keeps its id. The id,
    // or nothing with `error` set. A file offered as `transient` removes the transient files
    // offered before it (and their copies), so that copies made for the browser alone never
    // pile up. The names of the earlier offers dropped to make room for it (or for it as it
    // was written, by makeRoom) go to `dropped`. A file whose copy the budget cannot take,
    // even with every earlier offer dropped, is refused, and removed when it lies in the
    // session's folder.
    std::optional<std::string> offer(const std::string& path, const std::string& suggestedName,
                                     std::string* error = nullptr, bool transient = false,
                                     std::vector<std::string>* dropped = nullptr);
    std::vector<Download> list() const;   // in the order offered
    // Whether `bytes` more fit in the session's folder beside what is on disk already; false
    // with `error` saying so when not.
    bool roomFor(std::int64_t bytes, std::string* error = nullptr) const;
    // Makes room for the file `path` (native) to add `bytes` to the session's folder, dropping
    // the oldest offers as a new copy would (never the file at `path` itself, which may be
    // being written); false with `error` saying so when even that leaves too little. The next
    // offer tells which went.
    bool makeRoom(const std::string& path, std::int64_t bytes, std::string* error = nullptr);
    // The file offered as `id`, its copy (`path`) checked to be the one kept; nothing with
    // `error` set when there is no such id or the copy is no longer the one kept.
    std::optional<Download> find(const std::string& id, std::string* error = nullptr) const;

    static constexpr std::int64_t largestFile = 256ll * 1024 * 1024;
    static constexpr std::int64_t defaultBudget = 256ll * 1024 * 1024;

private:
    bool refused(const std::string& path, std::int64_t& size, FileIdentity& identity, std::string* error) const;
    // A copy of `content` in the private folder (made on the first offer); its path, or
    // nothing with `error` set.
    std::optional<std::filesystem::path> keep(const std::string& content, std::string* error);
    // Removes the copy of `file`, and the file offered when it was made for the browser alone
    // and is not the one `stillOffered` (native).
    static void forget(const Download& file, const std::string& stillOffered = {});
    // What the copies kept and the session's folder take on disk; with the mutex held.
    std::int64_t bytesOnDisk() const;
    // What would stay on disk with every offer dropped: the session folder's files no offer
    // goes with, and `offering`. With the mutex held.
    std::int64_t bytesKept(const std::string& offering) const;
    // Whether `bytes` more fit, the oldest offers dropped (their names to `dropped`) as they
    // must, but not the file `offering` (native); false with `error` set, and nothing dropped,
    // when even dropping them all leaves too little. With the mutex held.
    bool roomLocked(const std::string& name, std::int64_t bytes, const std::string& offering, std::string* error,
                    std::vector<std::string>& dropped);
    // Removes the file `path` (native) refused for its size when it lies in the session's folder.
    void removeRefused(const std::string& path) const;
    // Drops the oldest offer: its copy, and its file when that lies in the session's folder
    // and no later offer nor `offering` (native) is of it; the bytes freed. With the mutex held.
    std::int64_t dropOldest(const std::string& offering);

    std::vector<std::string> neverServed_;
    std::int64_t budget_;
    std::filesystem::path sessionFolder_;
    mutable std::mutex mutex_;
    std::optional<TempFolder> keptFiles_;
    std::vector<Download> offered_;
    std::vector<std::string> droppedUntold_;  // by makeRoom, for the next offer to tell
};

}  // namespace krv::web
