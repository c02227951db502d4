#include "platform/runtime/data/internal/untouched_open.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace krv {
namespace {

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Whether the database file says it is kept with a write-ahead log (its header's read and
// write versions are 2).
bool keptWithLog(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char header[20] = {};
    if (!file.read(header, sizeof header)) return false;
    return header[18] == 2 || header[19] == 2;
}

// `path` as a SQLite URI: the characters a URI gives a meaning to are escaped.
std::string uriOf(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || byte < 0x20 || byte == 0x7F) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

constexpr int openFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

}  // namespace

UntouchedDatabase::UntouchedDatabase(const std::string& path) {
    const std::string log = path + "-wal";
    std::string query = "?mode=ro";
    if (exists(log) && !exists(path + "-shm")) {
        copy_ = TempFolder::create("krv-look", copyError_);
        const std::filesystem::path copied = copy_ ? copy_->path() / "database" : std::filesystem::path();
        std::error_code ec;
        if (copy_ && (!std::filesystem::copy_file(path, copied, ec) ||
                      !std::filesystem::copy_file(log, copied.string() + "-wal", ec))) {
            copyError_ = "the database " + path + " cannot be copied to be read: " + ec.message();
        }
        if (!copyError_.empty()) {
            result_ = SQLITE_CANTOPEN;
            return;
        }
        // The copy is this check's own: SQLite may rebuild its index and fold its log.
        result_ = sqlite3_open_v2(uriOf(copied.string()).c_str(), &db_,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        return;
    }
    if (exists(log)) {
        query += "&readonly_shm=1";
    } else if (keptWithLog(path)) {
        query += "&immutable=1";  // no log: the file holds every change, and nobody has it open
    }
    result_ = sqlite3_open_v2((uriOf(path) + query).c_str(), &db_, openFlags, nullptr);
}

UntouchedDatabase::~UntouchedDatabase() { sqlite3_close_v2(db_); }

std::string UntouchedDatabase::reason() const {
    if (!copyError_.empty()) return copyError_;
    return db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(result_);
}

}  // namespace krv
