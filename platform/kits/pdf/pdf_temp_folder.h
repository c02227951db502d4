// Temporary files of the PDF output: one private folder of the run (see
// platform/runtime/core/temp_folder.h), made on first use, with files created exclusively
// (mode 0600) inside it. The folder and whatever is left in it go at exit.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/temp_folder.h"

namespace krv::pdf {

class PdfTempFolder {
public:
    PdfTempFolder() = default;
    PdfTempFolder(const PdfTempFolder&) = delete;
    PdfTempFolder& operator=(const PdfTempFolder&) = delete;

    // The folder of this run, removed at exit.
    static PdfTempFolder& forThisRun();

    // A new empty file whose name ends in suffix; nothing with a message in
    // error when it cannot be made.
    std::optional<std::filesystem::path> createFile(std::string_view suffix, std::string& error);

private:
    std::mutex mutex_;
    std::optional<TempFolder> folder_;
};

}  // namespace krv::pdf
