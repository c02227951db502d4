// Page files of a report on disk. Each report keeps its pages in a private folder
// (mode 0700) under the system's temporary folder, and every page file is created
// exclusively with mode 0600, so two reports or two users never write over each
// other's pages.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/runtime/core/temp_folder.h"

namespace krv::report {

class PageFolder {
public:
    PageFolder() = default;
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;
    // Going, it removes the folder with any page file still in it.

    // Makes the folder on first use; false with a message in error when it cannot.
    bool ensure(std::string& error);
    std::string path() const { return folder_ ? folder_->string() : std::string(); }

private:
    std::optional<TempFolder> folder_;
};

// Writes a page file that must not exist yet. A file that already exists is accepted
// only when it is an empty regular file of this user (one that a naming hook has just
// created for the page); anything else is refused and left untouched.
bool writePageFile(const std::string& nativePath, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace krv::report
