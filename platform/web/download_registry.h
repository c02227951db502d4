#pragma once
// The files one session may download: only those the system produced for it (report PDFs,
// exports, lists sent), each offered by its producer and served by an opaque id, never by a
// path. A database, a settings or users file, a hidden file or anything that is a symbolic
// link is refused when it is offered and again when it is read, and the database files are
// never opened here, so the data runtime's locks on them stay whole. Thread-safe.
//
//   DownloadRegistry downloads({dataFolder + "/company.db", usersFile});
//   auto id = downloads.offer("/data/DEMO/Stock Status.pdf", "Stock Status.pdf", &error);
//   std::string content;
//   if (auto file = downloads.read(*id, content, &error)) send(file->name, content);
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace krv::web {

struct Download {
    std::string id;            // opaque
    std::string name;          // the name the browser saves it under (Windows-1252, as the module names files)
    std::string path;          // native
    std::int64_t size = 0;
    std::uint64_t device = 0, inode = 0;   // the file that was offered, not one put there since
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

    // Offers the native file `path` under `suggestedName` (its own name when blank); the
    // same file offered again keeps its id. The id, or nothing with `error` set. A file
    // offered as `transient` removes the transient files offered before it, so that copies
    // made for the browser alone never pile up.
    std::optional<std::string> offer(const std::string& path, const std::string& suggestedName,
                                     std::string* error = nullptr, bool transient = false);
    std::vector<Download> list() const;   // in the order offered
    // Reads the file offered as `id` into `content`; nothing with `error` set when there is no
    // such id or the file is no longer the one offered.
    std::optional<Download> read(const std::string& id, std::string& content, std::string* error = nullptr) const;

    static constexpr std::int64_t largestFile = 256ll * 1024 * 1024;

private:
    bool refused(const std::string& path, Download& file, std::string* error) const;

    std::vector<std::string> neverServed_;
    mutable std::mutex mutex_;
    std::vector<Download> offered_;
};

}  // namespace krv::web
