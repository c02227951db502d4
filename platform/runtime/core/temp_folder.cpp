/*
 * Makes and removes private temporary folders and files under a base folder. The base is the one
 * setTempFolder stored under a mutex, else the system's temporary directory. TempFolder::create
 * builds a mkdtemp pattern from the prefix, and the throwing constructor wraps it. The object owns
 * that path until it is moved from or destroyed, and then remove deletes the whole tree.
 * createFile makes a file inside with mkstemps, closes its descriptor and returns only the name.
 */
#include "platform/runtime/core/temp_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace krv {
namespace {

std::mutex settingMutex;
std::filesystem::path configuredBase;

std::string describe(const char* what, const std::string& where, int code) {
    return std::string(what) + " " + where + ": " + std::generic_category().message(code);
}

}  // namespace

void setTempFolder(std::string_view nativeFolder) {
    std::lock_guard lock(settingMutex);
    configuredBase = nativeFolder;
}

std::filesystem::path configuredTempFolder() {
    std::lock_guard lock(settingMutex);
    return configuredBase;
}

std::filesystem::path tempFolderBase() {
    if (std::filesystem::path configured = configuredTempFolder(); !configured.empty()) return configured;
    std::error_code failure;
    std::filesystem::path system = std::filesystem::temp_directory_path(failure);
    // A failing temp_directory_path yields an empty path, which create reports as its error.
    return failure ? std::filesystem::path() : system;
}

std::optional<TempFolder> TempFolder::create(std::string_view prefix, std::string& error) {
    std::filesystem::path base = tempFolderBase();
    if (base.empty()) {
        error = "cannot make a temporary folder: the system's temporary folder ($TMPDIR) is not a folder";
        return std::nullopt;
    }
    // Example: prefix krv-pages under /tmp gives /tmp/krv-pages-XXXXXX. mkdtemp replaces the six X
    // in place, so pattern becomes the path it made.
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {  // exclusive, mode 0700
        error = describe("cannot make a temporary folder", pattern, errno);
        return std::nullopt;
    }
    TempFolder folder;
    folder.path_ = pattern;
    return folder;
}

TempFolder::TempFolder(std::string_view prefix) {
    std::string error;
    std::optional<TempFolder> made = create(prefix, error);
    if (!made) throw std::runtime_error(error);
    *this = std::move(*made);
}

// The moved-from path is cleared, so its destructor removes nothing.
TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        // The folder this object owned is removed before it takes the other's.
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

TempFolder::~TempFolder() { remove(); }

void TempFolder::remove() noexcept {
    if (path_.empty()) return;
    std::error_code ignored;  // nothing to report to at the end of a scope; the name is never reused
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

std::optional<std::filesystem::path> TempFolder::createFile(std::string_view stem, std::string_view suffix,
                                                            std::string& error) const {
    std::string pattern = (path_ / (std::string(stem) + "-XXXXXX")).string() + std::string(suffix);
    // The suffix length tells mkstemps how many trailing characters follow the six X.
    int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));  // exclusive, mode 0600
    if (fd < 0) {
        error = describe("cannot make a temporary file", pattern, errno);
        return std::nullopt;
    }
    ::close(fd);
    return std::filesystem::path(pattern);
}

}  // namespace krv
