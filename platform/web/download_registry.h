#pragma once
// The files one session may download: only those the system produced for it (report PDFs,
// exports, lists sent), each offered by its producer and served by an opaque id, never by a
// path. A database, a settings or users file, a hidden file or anything that is a symbolic
// link is refused when it is offered and again when it is read, and the database files are
// never opened here, so the data runtime's locks on them stay whole. Each offer keeps a copy
// of the file as it was when offered, in a private folder of its own, until the registry goes
// with its session: a later file written over the same path (a second PDF under the default
// name, the next export) is a new offer with a new id, and every earlier link still serves
// what it offered. Thread-safe.
//
//   DownloadRegistry downloads({dataFolder + "/company.db", usersFile});
//   auto id = downloads.offer("/data/DEMO/Stock Status.pdf", "Stock Status.pdf", &error);
//   std::string content;
//   if (auto file = downloads.read(*id, content, &error)) send(file->name, content);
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

// True for names the browser may neither download nor have written: hidden files, and
// databases with their journals and settings files, whatever folder they are in.
bool reservedFileName(const std::string& fileName);

class DownloadRegistry {
public:
    // `neverServed`: native paths of files that must never be offered whatever their names
    // (the company's database, the host's users and settings files).
    explicit DownloadRegistry(std::vector<std::string> neverServed);

    // Offers the native file `path` under `suggestedName` (its own name when blank), keeping
    // a copy of it as it stands; the same file offered again unchanged keeps its id. The id,
    // or nothing with `error` set. A file offered as `transient` removes the transient files
    // offered before it (and their copies), so that copies made for the browser alone never
    // pile up.
    std::optional<std::string> offer(const std::string& path, const std::string& suggestedName,
                                     std::string* error = nullptr, bool transient = false);
    std::vector<Download> list() const;   // in the order offered
    // Reads the file offered as `id` into `content`; nothing with `error` set when there is no
    // such id or the file is no longer the one offered.
    std::optional<Download> read(const std::string& id, std::string& content, std::string* error = nullptr) const;

    static constexpr std::int64_t largestFile = 256ll * 1024 * 1024;

private:
    bool refused(const std::string& path, std::int64_t& size, FileIdentity& identity, std::string* error) const;
    // A copy of `content` in the private folder (made on the first offer); its path, or
    // nothing with `error` set.
    std::optional<std::filesystem::path> keep(const std::string& content, std::string* error);

    std::vector<std::string> neverServed_;
    mutable std::mutex mutex_;
    std::optional<TempFolder> keptFiles_;
    std::vector<Download> offered_;
};

}  // namespace krv::web
